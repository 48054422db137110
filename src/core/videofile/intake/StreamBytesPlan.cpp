#include "core/videofile/intake/StreamBytesPlan.h"

#include "core/videofile/intake/VideoFileLength.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// No stream takes less than its codec's headers and a few frames.
constexpr qint64 kLeastEstimate = 4096;
constexpr int kUnstatedChannels = 2;
constexpr qint64 kMicroseconds = 1'000'000;

struct CodecRate {
    const char* codec;
    qint64 perChannel;  // bit/s
    qint64 most;        // the codec's own ceiling, bit/s; 0 for none
};

// Above what encoders are usually set to: a guess too high only leaves a little of the target
// unused, a guess too low makes the encode run over.
constexpr CodecRate kAudioRates[] = {
    {"aac", 64'000, 0},        {"aac_latm", 64'000, 0},     {"ac3", 96'000, 640'000},
    {"eac3", 128'000, 0},      {"dts", 256'000, 1'536'000}, {"mp3", 96'000, 320'000},
    {"mp2", 112'000, 384'000}, {"opus", 64'000, 0},         {"vorbis", 80'000, 0},
    {"flac", 450'000, 0},      {"alac", 450'000, 0},        {"truehd", 800'000, 0},
    {"mlp", 800'000, 0},       {"wmav2", 96'000, 0},        {"wmapro", 128'000, 0},
};
constexpr qint64 kUnknownAudioPerChannel = 128'000;

bool isTextSubtitle(const QString& codec)
{
    static const QStringList kText{QStringLiteral("subrip"),   QStringLiteral("srt"),
                                   QStringLiteral("ass"),      QStringLiteral("ssa"),
                                   QStringLiteral("mov_text"), QStringLiteral("webvtt"),
                                   QStringLiteral("text"),     QStringLiteral("microdvd")};
    return kText.contains(codec);
}

// Microseconds the stream lasts: its own where stated, else the file's length.
qint64 lengthOf(std::optional<qint64> own, const VideoFileFacts& file)
{
    if (own && *own > 0 && *own <= VideoFileLength::kLongestBelievable) return *own;
    const VideoFileLength length = ::lengthOf(file);
    return length.isKnown() ? length.duration : 0;
}

qint64 bytesOver(qint64 bitrate, qint64 microseconds)
{
    const double bytes = double(bitrate) / 8.0 * double(microseconds) / double(kMicroseconds);
    return std::max(kLeastEstimate, qint64(std::ceil(bytes)));
}

}  // namespace

qint64 typicalBitrate(const AudioStreamFacts& audio)
{
    const int channels = audio.channels.value_or(kUnstatedChannels);
    static const QRegularExpression kPcm(QStringLiteral("^pcm_[suf](\\d+)"));
    if (const auto pcm = kPcm.match(audio.codec); pcm.hasMatch())
        return qint64(pcm.captured(1).toInt()) * audio.sampleRate.value_or(48'000) * channels;
    for (const CodecRate& rate : kAudioRates) {
        if (audio.codec != QLatin1String(rate.codec)) continue;
        const qint64 bitrate = rate.perChannel * channels;
        return rate.most > 0 ? std::min(bitrate, rate.most) : bitrate;
    }
    return kUnknownAudioPerChannel * channels;
}

qint64 typicalBitrate(const SubtitleStreamFacts& subtitle)
{
    if (isTextSubtitle(subtitle.codec)) return 1'000;
    if (subtitle.codec == QLatin1String("dvd_subtitle")) return 16'000;
    // Blu-ray's pictures, DVB's and those not named.
    return 48'000;
}

StreamBytes plannedBytes(const AudioStreamFacts& audio, const VideoFileFacts& file)
{
    if (audio.bytes && audio.bytes->bytes > 0) return *audio.bytes;
    const qint64 length = lengthOf(audio.duration, file);
    StreamBytes estimated;
    estimated.bytes = bytesOver(audio.bitrate.value_or(typicalBitrate(audio)), length);
    if (audio.frameSamples && audio.sampleRate && length > 0) {
        const double frames = double(length) / double(kMicroseconds) * double(*audio.sampleRate) /
                              double(*audio.frameSamples);
        estimated.packets = qint64(std::ceil(frames));
    }
    return estimated;
}

StreamBytes plannedBytes(const SubtitleStreamFacts& subtitle, const VideoFileFacts& file)
{
    if (subtitle.bytes && subtitle.bytes->bytes > 0) return *subtitle.bytes;
    StreamBytes estimated;
    estimated.bytes = bytesOver(typicalBitrate(subtitle), lengthOf(std::nullopt, file));
    return estimated;
}
