#include "probe/HeaderBytes.h"

#include "probe/StatisticsTags.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
}

#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool isFormat(const AVFormatContext* format, std::string_view family)
{
    return format->iformat && format->iformat->name &&
           std::string_view(format->iformat->name).substr(0, family.size()) == family;
}

// One frame of the stream in microseconds, where its codec's frames are of one length.
std::int64_t frameMicroseconds(const AVCodecParameters* codec)
{
    const std::int64_t samples = frameSamples(codec);
    if (samples <= 0 || codec->sample_rate <= 0) return 0;
    return av_rescale(samples, AV_TIME_BASE, codec->sample_rate);
}

// MP4's and MOV's sample tables and AVI's index hold an entry for each packet (PCM's chunks in
// MP4: a packet each too), read with the header; Matroska's cues, MPEG-TS and the rest index
// keyframes or what was read so far. An index is believed only where it is the demuxer's own
// whole table: as many entries as the stream's frames (MP4, where it states them), or ending
// where the stream does.
ReaderBytes indexBytes(const AVFormatContext* format, const AVStream* stream, std::int64_t fileSize,
                       std::int64_t length)
{
    const bool mp4 = isFormat(format, "mov,");
    if (!mp4 && !isFormat(format, "avi")) return {};
    AVStream* indexed = const_cast<AVStream*>(stream);
    const int entries = avformat_index_get_entries_count(indexed);
    if (entries <= 0) return {};
    // Fragmented MP4 states no frames: its fragments are indexed only as they are read.
    if (mp4 && (stream->nb_frames <= 0 || stream->nb_frames != entries)) return {};
    std::int64_t bytes = 0;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(indexed, i);
        if (!entry || entry->size <= 0) return {};
        bytes += entry->size;
        if (bytes > fileSize) return {};
    }
    if (!mp4) {
        // AVI's index is read whole with the header; where a file has none, the demuxer indexes
        // what it reads, and then its last entry is far from the stream's end.
        const AVIndexEntry* last = avformat_index_get_entry(indexed, entries - 1);
        const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const std::int64_t end =
            av_rescale_q(last->timestamp - start, stream->time_base, AVRational{1, AV_TIME_BASE});
        const std::int64_t frame = frameMicroseconds(stream->codecpar);
        if (length <= 0 || end < length - std::max<std::int64_t>(length / 50, 2 * frame)) return {};
    }
    return {bytes, entries, ReaderBytesSource::Stated};
}

ReaderBytes taggedBytes(const AVStream* stream, std::int64_t fileSize, std::int64_t length)
{
    std::vector<TagEntry> tags;
    const AVDictionaryEntry* tag = nullptr;
    while ((tag = av_dict_get(stream->metadata, "NUMBER_OF_", tag, AV_DICT_IGNORE_SUFFIX)))
        tags.push_back({tag->key, tag->value});
    const auto statistics = trackStatistics(tags);
    if (!statistics || statistics->bytes > fileSize) return {};
    // Frames of one length must add up to the stream's; a tag of another cut or codec does not.
    const std::int64_t frame = frameMicroseconds(stream->codecpar);
    if (statistics->frames > 0 && frame > 0 && length > 0 &&
        !framesFitLength(statistics->frames, frame, length))
        return {};
    return {statistics->bytes, statistics->frames, ReaderBytesSource::Stated};
}

// DTS's core alone is of a constant bitrate; its lossless and high-resolution extensions are not.
bool isDtsCore(const AVCodecParameters* codec)
{
    return codec->profile == FF_PROFILE_DTS || codec->profile == FF_PROFILE_DTS_ES ||
           codec->profile == FF_PROFILE_DTS_96_24;
}

std::int64_t constantBitrate(const AVCodecParameters* codec)
{
    switch (codec->codec_id) {
        case AV_CODEC_ID_AC3:
        case AV_CODEC_ID_EAC3:
        case AV_CODEC_ID_MP2:
            return codec->bit_rate;
        case AV_CODEC_ID_DTS:
            return isDtsCore(codec) ? codec->bit_rate : 0;
        default:
            break;
    }
    // PCM: its bits a sample, its channels and its rate, whatever the header's bit rate says.
    const int bits = av_get_bits_per_sample(codec->codec_id);
    if (bits > 0 && codec->sample_rate > 0 && codec->ch_layout.nb_channels > 0 &&
        std::strncmp(avcodec_get_name(codec->codec_id), "pcm_", 4) == 0)
        return std::int64_t{bits} * codec->sample_rate * codec->ch_layout.nb_channels;
    return 0;
}

ReaderBytes constantBitrateBytes(const AVStream* stream, std::int64_t fileSize, std::int64_t length)
{
    const std::int64_t bitrate = constantBitrate(stream->codecpar);
    if (bitrate <= 0 || length <= 0) return {};
    const std::int64_t bytes = av_rescale(bitrate, length, std::int64_t{8} * AV_TIME_BASE);
    if (bytes <= 0 || bytes > fileSize) return {};
    const std::int64_t frame = frameMicroseconds(stream->codecpar);
    const std::int64_t packets = frame > 0 ? (length + frame - 1) / frame : 0;
    return {bytes, packets, ReaderBytesSource::ConstantBitrate};
}

}  // namespace

std::int64_t frameSamples(const AVCodecParameters* codec)
{
    if (codec->frame_size > 0) return codec->frame_size;
    switch (codec->codec_id) {
        case AV_CODEC_ID_AAC:
            return 1024;
        case AV_CODEC_ID_MP2:
        case AV_CODEC_ID_MP3:
            return 1152;
        case AV_CODEC_ID_AC3:
        case AV_CODEC_ID_EAC3:
            return 1536;
        case AV_CODEC_ID_DTS:
            return 512;
        case AV_CODEC_ID_OPUS:
            return 960;
        default:
            return 0;
    }
}

ReaderBytes headerBytes(const AVFormatContext* format, const AVStream* stream,
                        std::int64_t fileSize, std::int64_t length)
{
    if (const ReaderBytes indexed = indexBytes(format, stream, fileSize, length);
        indexed.source != ReaderBytesSource::Unknown)
        return indexed;
    if (isFormat(format, "matroska")) {
        if (const ReaderBytes tagged = taggedBytes(stream, fileSize, length);
            tagged.source != ReaderBytesSource::Unknown)
            return tagged;
    }
    return constantBitrateBytes(stream, fileSize, length);
}
