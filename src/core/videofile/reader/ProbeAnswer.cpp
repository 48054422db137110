#include "core/videofile/reader/ProbeAnswer.h"

#include "core/videofile/reader/ProbeAnswerForm.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace {

using namespace probeanswer;

using Words = QList<QByteArrayView>;

Words splitWords(QByteArrayView line)
{
    Words words;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line.at(i) == ' ') {
            words << line.sliced(start, i - start);
            start = i + 1;
        }
    }
    return words;
}

// Plain decimal digits, no sign, no more than fit comfortably in 64 bits.
std::optional<qint64> Number(QByteArrayView word)
{
    if (word.isEmpty() || word.size() > kMostDigits) return std::nullopt;
    qint64 value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A number, or "-" for one the file does not state. Returns false for anything else.
bool optionalNumber(QByteArrayView word, std::optional<qint64>& value)
{
    if (word == "-") {
        value.reset();
        return true;
    }
    value = Number(word);
    return value.has_value();
}

bool rate(QByteArrayView word, FrameRate& rate)
{
    if (word == "-") {
        rate = {};
        return true;
    }
    const qsizetype slash = word.indexOf('/');
    if (slash < 0) return false;
    const auto numerator = Number(word.first(slash));
    const auto denominator = Number(word.sliced(slash + 1));
    if (!numerator || !denominator || *numerator == 0 || *denominator == 0) return false;
    rate = {*numerator, *denominator};
    return true;
}

// A codec's name, or "-" (left empty) for one the reader could not name.
bool codecName(QByteArrayView word, QString& codec)
{
    if (word == "-") {
        codec.clear();
        return true;
    }
    if (!isCodecName(std::string_view(word.data(), std::size_t(word.size())))) return false;
    codec = QString::fromLatin1(word);
    return true;
}

// A count from 1 to `most`, or "-".
bool boundedCount(QByteArrayView word, qint64 most, std::optional<int>& value)
{
    std::optional<qint64> count;
    if (!optionalNumber(word, count) || (count && (*count == 0 || *count > most))) return false;
    value = count ? std::optional<int>(int(*count)) : std::nullopt;
    return true;
}

// A word of the answer as ProbeAnswerForm.h spells it.
bool isWord(QByteArrayView word, std::string_view spelled)
{
    return word == QByteArrayView(spelled.data(), qsizetype(spelled.size()));
}

// BYTES PACKETS SOURCE of a stream, all three "-" where the reader did not know its bytes.
bool streamBytes(QByteArrayView bytes, QByteArrayView packets, QByteArrayView source,
                 std::optional<StreamBytes>& value)
{
    value.reset();
    if (bytes == "-") return packets == "-" && source == "-";
    StreamBytes known;
    const auto count = Number(bytes);
    if (!count || *count == 0) return false;
    known.bytes = *count;
    if (!optionalNumber(packets, known.packets) || (known.packets && *known.packets == 0))
        return false;
    const auto is = [&](std::string_view word) { return isWord(source, word); };
    if (is(kStated))
        known.source = StreamBytesSource::Stated;
    else if (is(kConstantBitrate))
        known.source = StreamBytesSource::ConstantBitrate;
    else if (is(kCounted))
        known.source = StreamBytesSource::Counted;
    else
        return false;
    value = known;
    return true;
}

bool channelCount(QByteArrayView word, std::optional<int>& channels)
{
    std::optional<qint64> count;
    if (!optionalNumber(word, count) || (count && *count > kMostChannels)) return false;
    channels = count ? std::optional<int>(int(*count)) : std::nullopt;
    return true;
}

std::optional<ProbeAnswer::Refusal> refusalOf(QByteArrayView kind)
{
    using R = ProbeAnswer::Refusal;
    if (kind == "missing") return R::Missing;
    if (kind == "unreadable") return R::Unreadable;
    if (kind == "folder") return R::Folder;
    if (kind == "not-regular") return R::NotRegular;
    if (kind == "empty") return R::Empty;
    if (kind == "not-media") return R::NotMedia;
    if (kind == "no-streams") return R::NoStreams;
    if (kind == "memory-limit") return R::MemoryLimit;
    return std::nullopt;
}

// One line of "key value…" with exactly `count` values.
bool isLine(const Words& words, QByteArrayView key, qsizetype count)
{
    return words.size() == count + 1 && words.first() == key;
}

// Versions 2 and 3's seven values, version 4's eight.
bool readVideo(const Words& line, VideoFileFacts& facts)
{
    if (facts.video) return false;
    VideoStreamFacts video;
    if (!optionalNumber(line.at(1), video.duration) || !rate(line.at(2), video.averageRate) ||
        !rate(line.at(3), video.nominalRate) || !optionalNumber(line.at(4), video.frames) ||
        !boundedCount(line.at(5), kMostPictureSide, video.width) ||
        !boundedCount(line.at(6), kMostPictureSide, video.height) ||
        !rate(line.at(7), video.sampleAspect))
        return false;
    if (line.size() > 8) {
        video.still = isWord(line.at(8), kStill);
        if (!video.still && !isWord(line.at(8), kMoving)) return false;
    }
    facts.video = video;
    return true;
}

// Version 2's four values, version 3's nine.
bool readAudio(const Words& line, VideoFileFacts& facts)
{
    if (facts.audio.size() == kMostAudioStreams) return false;
    AudioStreamFacts audio;
    if (!codecName(line.at(1), audio.codec) || !channelCount(line.at(2), audio.channels) ||
        !optionalNumber(line.at(3), audio.bitrate) || !optionalNumber(line.at(4), audio.duration))
        return false;
    if (line.size() > 5 && (!boundedCount(line.at(5), kMostSampleRate, audio.sampleRate) ||
                            !boundedCount(line.at(6), kMostFrameSamples, audio.frameSamples) ||
                            !streamBytes(line.at(7), line.at(8), line.at(9), audio.bytes)))
        return false;
    facts.audio << audio;
    return true;
}

bool readSubtitle(const Words& line, VideoFileFacts& facts)
{
    if (facts.subtitleStreams.size() == kMostSubtitleStreams) return false;
    SubtitleStreamFacts subtitle;
    if (!codecName(line.at(1), subtitle.codec) ||
        !streamBytes(line.at(2), line.at(3), line.at(4), subtitle.bytes))
        return false;
    facts.subtitleStreams << subtitle;
    return true;
}

bool readFacts(const QList<Words>& lines, int version, VideoFileFacts& facts)
{
    const bool version2 = version == 2;
    qsizetype at = 0;
    const auto next = [&]() -> const Words* { return at < lines.size() ? &lines[at++] : nullptr; };

    const Words* line = next();
    if (!line || !isLine(*line, "size", 1)) return false;
    const auto size = Number(line->at(1));
    if (!size) return false;
    facts.sizeBytes = *size;

    line = next();
    if (!line || !isLine(*line, "bitrate", 1) || !optionalNumber(line->at(1), facts.bitrate))
        return false;
    line = next();
    if (!line || !isLine(*line, "container", 1) ||
        !optionalNumber(line->at(1), facts.containerDuration))
        return false;

    // The stream lines in any order: a reader may print its streams in the file's order, and
    // many files carry their audio first.
    line = next();
    while (line) {
        bool read = false;
        if (isLine(*line, "video", version >= 4 ? 8 : 7))
            read = readVideo(*line, facts);
        else if (isLine(*line, "audio", version2 ? 4 : 9))
            read = readAudio(*line, facts);
        else if (!version2 && isLine(*line, "subtitle", 4))
            read = readSubtitle(*line, facts);
        else
            break;
        if (!read) return false;
        line = next();
    }
    if (version2) {
        // Its subtitle streams only counted: each of them of a codec and bytes not told.
        if (!line || !isLine(*line, "subtitles", 1)) return false;
        const auto subtitles = Number(line->at(1));
        if (!subtitles || *subtitles > kMostSubtitles) return false;
        facts.subtitleStreams.resize(qsizetype(*subtitles));
        line = next();
    }
    return line && isLine(*line, "end", 0) && at == lines.size();
}

}  // namespace

ProbeAnswer parseProbeAnswer(QByteArrayView text)
{
    ProbeAnswer answer;
    // Every line ends with a line feed, the last one too.
    if (!text.endsWith('\n')) return answer;
    QList<Words> lines;
    qsizetype start = text.indexOf('\n') + 1;
    const QByteArrayView header = text.first(start - 1);
    int version = 0;
    if (isWord(header, kHeader))
        version = 4;
    else if (isWord(header, kHeaderVersion3))
        version = 3;
    else if (isWord(header, kHeaderVersion2))
        version = 2;
    else
        return answer;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        lines << splitWords(text.sliced(start, end - start));
        start = end + 1;
    }

    if (lines.size() == 1 && isLine(lines.first(), "error", 1)) {
        if (const auto refusal = refusalOf(lines.first().at(1))) {
            answer.kind = ProbeAnswer::Kind::Refused;
            answer.refusal = *refusal;
        }
        return answer;
    }
    if (readFacts(lines, version, answer.facts))
        answer.kind = ProbeAnswer::Kind::Facts;
    else
        answer.facts = {};
    return answer;
}
