// vantor-velt-probe: reads the headers of one video file with libavformat and prints what the
// calculator needs, one fact a line. It runs as a process of its own so that a file that crashes
// or hangs a demuxer takes nothing of the calculator with it.
//
//   vantor-velt-probe [--count] [--memory MIB] [--] FILE
//   vantor-velt-probe [--count] [--memory MIB] --hex HEXBYTES   the file name's bytes in
//                                    hexadecimal, any bytes at all (UTF-8 on Windows)
//
// --count: the bytes of each audio and subtitle stream the headers leave unknown are counted by
// reading every packet of the file (not decoding them); meanwhile "progress PERMILLE" lines, how
// far through the file it is, come before the answer: "progress 0" once the headers are read,
// then each time that rises.
// --memory: the most memory the reader may take, 256 to 1024 MiB (1024 unless given); a file
// that needs more is refused as memory-limit.
//
// The answer (version 4), every number in decimal of at most 18 digits, "-" where it is unknown
// or cannot be true:
//   vantor-velt-probe 4
//   size BYTES
//   bitrate BITS_PER_SECOND
//   container MICROSECONDS
//   video MICROSECONDS AVERAGE_RATE NOMINAL_RATE FRAMES WIDTH HEIGHT SAMPLE_ASPECT PICTURE
//                                        (rates and the pixels' aspect as NUM/DEN; PICTURE still
//                                        or moving; at most one line)
//   audio CODEC CHANNELS BITS_PER_SECOND MICROSECONDS SAMPLE_RATE FRAME_SAMPLES
//         BYTES PACKETS SOURCE           (one line per stream, on one line)
//   subtitle CODEC BYTES PACKETS SOURCE  (one line per stream)
//   end
// BYTES PACKETS SOURCE are the stream's own bytes in the file, its packets, and how they were
// known: stated (the file's index or statistics tags), constant-bitrate (the codec's bitrate ×
// the stream's length), counted (--count); "- - -" where they are not known. The video line is
// of the first stream of moving frames, else of the first still picture (a cover stored as a
// video track of one frame), never of an attached picture; where there is one, it comes first
// of the stream lines; the audio lines follow in the file's
// order, then the subtitle lines. For a file it will not or cannot read, "error KIND" after the
// first line, KIND one of missing, unreadable, folder, not-regular, empty (0 bytes), not-media,
// no-streams, memory-limit (the file took the reader to its memory limit); exit status 2 then.
// AnswerPrinter prints it.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include "probe/AnswerPrinter.h"
#include "probe/DurationTag.h"
#include "probe/HeaderBytes.h"
#include "probe/HexArgument.h"
#include "probe/MemoryArgument.h"
#include "probe/NameHint.h"
#include "probe/PacketCount.h"
#include "probe/ReaderFile.h"
#include "probe/ReaderProcess.h"
#include "probe/ReaderSandbox.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitUsage = 64;
// CPU seconds: reading headers takes a fraction of one; counting a long file's packets takes
// more, and the calculator gives it as long while its progress goes on.
constexpr int kHeaderSeconds = 10;
constexpr int kCountingSeconds = 600;

// Demuxers of one self-contained file each. Left out: every playlist and reference format (hls,
// dash, concat, ffconcat, image sequences, sdp, rtsp, …), which would open other files or
// addresses.
constexpr const char* kFormats =
    "matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,avi,mpegts,mpeg,mpegvideo,flv,ogg,wav,w64,mp3,aac,"
    "flac,ac3,eac3,asf,nut,rm,ivf,dv,mxf,amr,ape,wv,mpegps,vob,truehd,dts";

int emit(const PrintedAnswer& answer)
{
    std::fputs(answer.text.c_str(), stdout);
    return answer.exitStatus;
}

int refuse(const char* kind)
{
    return emit(refusalAnswer(kind));
}

// Made before the memory limit is set, so that saying the limit was reached needs no memory.
std::string g_memoryLimitAnswer;

[[noreturn]] void memoryLimitReached()
{
    std::fputs(g_memoryLimitAnswer.c_str(), stdout);
    std::fflush(stdout);
    std::_Exit(kExitRefused);
}

// The demuxer reads through the file the reader opened and checked itself.
int readPacket(void* opaque, uint8_t* buffer, int size)
{
    return static_cast<ReaderFile*>(opaque)->read(buffer, size);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    return static_cast<ReaderFile*>(opaque)->seek(offset, whence);
}

// No demuxer may open anything beyond the one file.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// In microseconds; a value the file does not state, or whose rescale overflows, as 0 or less,
// which the printer calls unknown.
int64_t microseconds(int64_t value, AVRational timeBase)
{
    if (value == AV_NOPTS_VALUE || value <= 0) return 0;
    return av_rescale_q(value, timeBase, AVRational{1, AV_TIME_BASE});
}

ReaderRational readerRational(AVRational r)
{
    return {r.num, r.den};
}

// One frame of the stream, where its rate or its codec's frame size says.
int64_t frameMicroseconds(const AVStream* stream)
{
    const AVCodecParameters* codec = stream->codecpar;
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO && stream->r_frame_rate.num > 0 &&
        stream->r_frame_rate.den > 0)
        return av_rescale(AV_TIME_BASE, stream->r_frame_rate.den, stream->r_frame_rate.num);
    if (codec->codec_type == AVMEDIA_TYPE_AUDIO && codec->frame_size > 0 && codec->sample_rate > 0)
        return av_rescale(AV_TIME_BASE, codec->frame_size, codec->sample_rate);
    return 0;
}

int64_t streamDuration(const AVFormatContext* format, const AVStream* stream)
{
    const int64_t own = microseconds(stream->duration, stream->time_base);
    if (own > 0) return own;
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
    if (!tag) return 0;
    TrackTiming timing;
    timing.start = microseconds(stream->start_time, stream->time_base);
    // A duration guessed from the bit rate is no measure of a tag.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0 &&
        format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE)
        timing.segment = format->duration;
    timing.frame = frameMicroseconds(stream);
    return taggedLength(tag->value, timing).value_or(0);
}

bool isPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

// One picture, whatever the container calls it: a still image by its disposition, one frame by
// the file's count, or a stream that lasts no longer than one frame of its rate (Matroska states
// no count; a cover's track lasts its one frame).
bool isStill(const AVStream* stream, int64_t duration)
{
    if ((stream->disposition & AV_DISPOSITION_STILL_IMAGE) != 0 || stream->nb_frames == 1)
        return true;
    const int64_t frame = frameMicroseconds(stream);
    return duration > 0 && frame > 0 && duration <= frame;
}

// The facts and, for each audio and subtitle line, the file's stream it is of.
struct FileFacts {
    ReaderFacts facts;
    std::vector<unsigned> audioStreams;
    std::vector<unsigned> subtitleStreams;
};

FileFacts factsOf(const AVFormatContext* format, int64_t size)
{
    FileFacts file;
    ReaderFacts& facts = file.facts;
    facts.sizeBytes = size;
    facts.bitrate = format->bit_rate;
    facts.containerDuration = microseconds(format->duration, AVRational{1, AV_TIME_BASE});
    // The length a stream's bytes are measured against: its own, else the file's.
    const auto bytesLength = [&facts](int64_t own) {
        return own > 0 ? own : facts.containerDuration;
    };
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        switch (codec->codec_type) {
            case AVMEDIA_TYPE_VIDEO: {
                if ((facts.video && !facts.video->still) || isPicture(stream)) break;
                const int64_t duration = streamDuration(format, stream);
                const bool still = isStill(stream, duration);
                if (facts.video && still) break;
                facts.video = ReaderVideo{
                    duration, readerRational(stream->avg_frame_rate),
                    readerRational(stream->r_frame_rate), stream->nb_frames, codec->width,
                    codec->height,
                    // The container's where it states one, else the codec's; 0/1 is none.
                    readerRational(
                        av_guess_sample_aspect_ratio(const_cast<AVFormatContext*>(format),
                                                     const_cast<AVStream*>(stream), nullptr)),
                    still};
                break;
            }
            case AVMEDIA_TYPE_AUDIO: {
                const int64_t duration = streamDuration(format, stream);
                facts.audio.push_back({avcodec_get_name(codec->codec_id),
                                       codec->ch_layout.nb_channels, codec->bit_rate, duration,
                                       codec->sample_rate, frameSamples(codec),
                                       headerBytes(format, stream, size, bytesLength(duration))});
                file.audioStreams.push_back(i);
                break;
            }
            case AVMEDIA_TYPE_SUBTITLE:
                facts.subtitles.push_back(
                    {avcodec_get_name(codec->codec_id),
                     headerBytes(format, stream, size,
                                 bytesLength(streamDuration(format, stream)))});
                file.subtitleStreams.push_back(i);
                break;
            default:
                break;
        }
    }
    return file;
}

void showProgress(int permille)
{
    std::fputs(progressLine(permille).c_str(), stdout);
    std::fflush(stdout);
}

// The streams whose bytes the headers left unknown, counted packet by packet. A reading that
// fails leaves them unknown.
void countUnknownBytes(AVFormatContext* format, FileFacts& file)
{
    std::vector<bool> wanted(format->nb_streams, false);
    bool any = false;
    const auto want = [&](const ReaderBytes& bytes, unsigned stream) {
        if (bytes.source != ReaderBytesSource::Unknown) return;
        wanted[stream] = true;
        any = true;
    };
    for (std::size_t i = 0; i < file.audioStreams.size(); ++i)
        want(file.facts.audio[i].bytes, file.audioStreams[i]);
    for (std::size_t i = 0; i < file.subtitleStreams.size(); ++i)
        want(file.facts.subtitles[i].bytes, file.subtitleStreams[i]);
    if (!any) return;
    const auto totals = countPackets(format, wanted, file.facts.sizeBytes, showProgress);
    if (!totals) return;
    const auto take = [&](ReaderBytes& bytes, unsigned stream) {
        if (!wanted[stream]) return;
        const PacketTotals& total = (*totals)[stream];
        bytes = {total.bytes, total.packets, ReaderBytesSource::Counted};
    };
    for (std::size_t i = 0; i < file.audioStreams.size(); ++i)
        take(file.facts.audio[i].bytes, file.audioStreams[i]);
    for (std::size_t i = 0; i < file.subtitleStreams.size(); ++i)
        take(file.facts.subtitles[i].bytes, file.subtitleStreams[i]);
}

bool ranOutOfMemory(int result)
{
    return result == AVERROR(ENOMEM);
}

// What libavformat makes of the open file, told its name's ending as a hint (nameHint()).
// Everything it allocated is freed again, so that a leak checker sees a clean exit.
int demux(ReaderFile& file, bool counting, const std::string& hint)
{
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    AVIOContext* io =
        buffer ? avio_alloc_context(buffer, kBufferSize, 0, &file, readPacket, nullptr, seekTo)
               : nullptr;
    AVFormatContext* format = io ? avformat_alloc_context() : nullptr;
    int result = 0;
    if (!format) {
        result = refuse("memory-limit");
    } else {
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->io_open = refuseOpen;
        format->probesize = 5'000'000;
        // No analysis window of our own: libavformat's are 5 seconds, longer for the formats
        // whose streams may start late (7 seconds for MPEG-TS and MPEG-PS, 90 for FLV), and the
        // longer ones are spent only while a stream still lacks its codec's facts.
        format->max_analyze_duration = 0;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", kFormats, 0);
        // A failed open frees the format context itself. The hint is only a name: with the
        // reader's own I/O, libavformat opens nothing by it.
        const int opened = avformat_open_input(&format, hint.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) {
            result = refuse(ranOutOfMemory(opened) ? "memory-limit" : "not-media");
        } else {
            const int analysed = avformat_find_stream_info(format, nullptr);
            if (ranOutOfMemory(analysed))
                result = refuse("memory-limit");
            else if (format->nb_streams == 0)
                result = refuse("no-streams");
            else {
                FileFacts facts = factsOf(format, file.size());
                if (counting) countUnknownBytes(format, facts);
                result = emit(factsAnswer(facts.facts));
            }
            avformat_close_input(&format);
        }
    }
    if (io)
        av_freep(&io->buffer);
    else
        av_free(buffer);
    avio_context_free(&io);
    return result;
}

int probe(const std::string& path, bool counting)
{
    ReaderFile file(path);
    if (file.refusal()) return refuse(file.refusal());
    if (file.size() == 0) return refuse("empty");
    const bool sandboxed = enterReaderSandbox();
    const int result = demux(file, counting, nameHint(path));
    if (sandboxed) {
        std::fflush(stdout);
        std::_Exit(result);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments = readerArguments(argc, argv);
    const bool counting = !arguments.empty() && arguments[0] == "--count";
    if (counting) arguments.erase(arguments.begin());
    std::optional<std::uint64_t> memory = kReaderMostMemory;
    if (arguments.size() >= 2 && arguments[0] == "--memory") {
        memory = memoryFromArgument(arguments[1]);
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    std::optional<std::string> path;
    if (arguments.size() == 2 && arguments[0] == "--hex")
        path = bytesFromHex(arguments[1]);
    else if (arguments.size() == 2 && arguments[0] == "--")
        path = arguments[1];
    else if (arguments.size() == 1 && arguments[0].substr(0, 1) != "-")
        path = arguments[0];
    if (!path || path->empty() || !memory) {
        std::fprintf(stderr,
                     "usage: vantor-velt-probe [--count] [--memory MIB] [--] FILE | "
                     "[--count] [--memory MIB] --hex HEXBYTES\n");
        return kExitUsage;
    }
    g_memoryLimitAnswer = refusalAnswer("memory-limit").text;
    std::set_new_handler(memoryLimitReached);
    confineReader(counting ? kCountingSeconds : kHeaderSeconds, *memory);
    av_log_set_level(AV_LOG_QUIET);
    const int result = probe(*path, counting);
    std::fflush(stdout);
    return result;
}
