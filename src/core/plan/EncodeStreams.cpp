#include "core/plan/EncodeStreams.h"

#include <QString>

#include <array>
#include <initializer_list>

namespace {

bool isOneOf(QStringView codec, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (codec.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Subtitles kept as text, which ffmpeg turns from one text kind into another.
bool isText(QStringView codec)
{
    return isOneOf(codec, {"subrip", "srt", "ass", "ssa", "webvtt", "mov_text", "text"});
}

QByteArray audioEncoderFor(Container container, bool pcm)
{
    if (pcm) return container == Container::M2ts ? "pcm_bluray" : "pcm_s16le";
    switch (container) {
        case Container::Avi:
            return "libmp3lame";
        case Container::WebM:
            return "libopus";
        default:
            return "aac";
    }
}

// PCM's bitrate is its sample rate × 2 channels × 16 bits: the highest common rate within it.
int pcmSampleRate(int kbps)
{
    constexpr std::array rates = {96000, 88200, 48000, 44100, 32000, 22050, 16000, 11025, 8000};
    for (const int rate : rates) {
        if (qint64(rate) * 2 * 16 <= qint64(kbps) * 1000) return rate;
    }
    return rates.back();
}

}  // namespace

QByteArray videoEncoderFor(Container container)
{
    return container == Container::WebM ? "libvpx-vp9" : "libx264";
}

QList<QByteArray> audioArguments(const AudioChoice& audio, Container container)
{
    switch (audio.mode) {
        case AudioChoice::Mode::Copy:
            return {"-map", "0:a?", "-c:a", "copy"};
        case AudioChoice::Mode::None:
            return {"-an"};
        case AudioChoice::Mode::Encode:
            break;
    }
    if (audio.streams <= 0) return {"-an"};
    QList<QByteArray> arguments;
    // "?": a file with fewer streams than planned encodes those it has, under its share.
    for (int stream = 0; stream < audio.streams; ++stream)
        arguments << "-map"
                  << "0:a:" + QByteArray::number(stream) + '?';
    arguments << "-c:a" << audioEncoderFor(container, audio.pcm);
    if (audio.pcm)
        arguments << "-ar" << QByteArray::number(pcmSampleRate(audio.kbps)) << "-ac"
                  << "2";
    else
        arguments << "-b:a" << QByteArray::number(audio.kbps) + 'k';
    return arguments;
}

SubtitleCarriage subtitleCarriage(Container container, QStringView codec)
{
    // What each of ffmpeg's muxers writes in a way players read: Matroska nearly every kind, but
    // no MP4 text; MP4 and MOV their own text kind (MP4 DVD pictures too); WebM WebVTT alone;
    // MPEG-TS the DVB kinds, M2TS Blu-ray's pictures beside them; AVI none.
    switch (container) {
        case Container::Matroska:
            if (isOneOf(codec, {"subrip", "srt", "ass", "ssa", "webvtt", "hdmv_pgs_subtitle",
                                "dvd_subtitle", "dvb_subtitle"}))
                return SubtitleCarriage::Copy;
            return isText(codec) ? SubtitleCarriage::AsSubRip : SubtitleCarriage::LeftOut;
        case Container::WebM:
            if (isOneOf(codec, {"webvtt"})) return SubtitleCarriage::Copy;
            return isText(codec) ? SubtitleCarriage::AsWebVtt : SubtitleCarriage::LeftOut;
        case Container::Mp4:
        case Container::Mov:
            if (isOneOf(codec, {"mov_text"}) ||
                (container == Container::Mp4 && isOneOf(codec, {"dvd_subtitle"})))
                return SubtitleCarriage::Copy;
            return isText(codec) ? SubtitleCarriage::AsMovText : SubtitleCarriage::LeftOut;
        case Container::MpegTs:
            return isOneOf(codec, {"dvb_subtitle", "dvb_teletext"}) ? SubtitleCarriage::Copy
                                                                    : SubtitleCarriage::LeftOut;
        case Container::M2ts:
            return isOneOf(codec, {"hdmv_pgs_subtitle", "dvb_subtitle", "dvb_teletext"})
                       ? SubtitleCarriage::Copy
                       : SubtitleCarriage::LeftOut;
        case Container::Avi:
            break;
    }
    return SubtitleCarriage::LeftOut;
}

QList<QByteArray> subtitleArguments(Container container,
                                    const QList<SubtitleStreamFacts>& subtitles)
{
    QList<QByteArray> maps;
    QList<QByteArray> codecs;
    int kept = 0;
    for (qsizetype stream = 0; stream < subtitles.size(); ++stream) {
        const char* codec = nullptr;
        switch (subtitleCarriage(container, subtitles.at(stream).codec)) {
            case SubtitleCarriage::Copy:
                codec = "copy";
                break;
            case SubtitleCarriage::AsSubRip:
                codec = "srt";
                break;
            case SubtitleCarriage::AsMovText:
                codec = "mov_text";
                break;
            case SubtitleCarriage::AsWebVtt:
                codec = "webvtt";
                break;
            case SubtitleCarriage::LeftOut:
                continue;
        }
        maps << "-map"
             << "0:s:" + QByteArray::number(stream);
        codecs << "-c:s:" + QByteArray::number(kept++) << codec;
    }
    return maps + codecs;
}
