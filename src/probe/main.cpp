// vantor-velt-probe: reads the headers of one video file with libavformat and prints what the
// calculator needs, one fact a line. It runs as a process of its own so that a file that crashes
// or hangs a demuxer takes nothing of the calculator with it.
//
//   vantor-velt-probe [--] FILE
//   vantor-velt-probe --hex HEXBYTES    the file name's bytes in hexadecimal, any bytes at all
//
// The answer (version 1), every number in decimal, "-" where it is unknown:
//   vantor-velt-probe 1
//   size BYTES
//   bitrate BITS_PER_SECOND
//   container MICROSECONDS
//   video MICROSECONDS AVERAGE_RATE NOMINAL_RATE FRAMES     (rates as NUM/DEN; at most one line)
//   audio CODEC CHANNELS BITS_PER_SECOND MICROSECONDS       (one line per stream)
//   subtitles COUNT
//   end
// or, for a file it will not or cannot read, "error KIND" after the first line, KIND one of
// missing, unreadable, folder, not-regular, not-media, no-streams; exit status 2 then.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int kExitRefused = 2;
constexpr int kExitUsage = 64;

// Demuxers of one self-contained file each. Left out: every playlist and reference format (hls,
// dash, concat, ffconcat, image sequences, sdp, rtsp, …), which would open other files or
// addresses.
constexpr const char* kFormats =
    "matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,avi,mpegts,mpeg,mpegvideo,flv,ogg,wav,w64,mp3,aac,"
    "flac,ac3,eac3,asf,nut,rm,ivf,dv,mxf,amr,ape,wv,mpegps,vob,truehd,dts";

int refuse(const char* kind)
{
    std::printf("error %s\n", kind);
    return kExitRefused;
}

std::optional<std::string> fromHex(const char* hex)
{
    std::string bytes;
    const std::size_t n = std::strlen(hex);
    if (n == 0 || n % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < n; i += 2) {
        unsigned value = 0;
        if (std::sscanf(hex + i, "%2x", &value) != 1) return std::nullopt;
        if (value == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// The demuxer reads through this descriptor, opened and checked before libavformat sees it.
int readPacket(void* opaque, uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(size));
    if (got < 0) return AVERROR(errno);
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// No demuxer may open anything beyond the one file.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

std::string microseconds(int64_t value, AVRational timeBase)
{
    if (value == AV_NOPTS_VALUE || value <= 0) return "-";
    return std::to_string(av_rescale_q(value, timeBase, AVRational{1, AV_TIME_BASE}));
}

std::string rate(AVRational r)
{
    if (r.num <= 0 || r.den <= 0) return "-";
    return std::to_string(r.num) + "/" + std::to_string(r.den);
}

// Matroska keeps the end of a track in its DURATION tag, "HH:MM:SS.nnnnnnnnn"; the track lasts
// from its first timestamp to there.
std::string taggedDuration(const AVStream* stream)
{
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
    if (!tag) return "-";
    unsigned hours = 0;
    unsigned minutes = 0;
    double seconds = 0;
    if (std::sscanf(tag->value, "%u:%u:%lf", &hours, &minutes, &seconds) != 3) return "-";
    if (minutes >= 60 || seconds < 0 || seconds >= 60 || hours > 100000) return "-";
    double total = (hours * 3600.0 + minutes * 60.0 + seconds) * 1e6;
    if (stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0)
        total -= static_cast<double>(
            av_rescale_q(stream->start_time, stream->time_base, AVRational{1, AV_TIME_BASE}));
    if (total <= 0) return "-";
    return std::to_string(static_cast<int64_t>(total + 0.5));
}

std::string streamDuration(const AVStream* stream)
{
    const std::string own = microseconds(stream->duration, stream->time_base);
    return own != "-" ? own : taggedDuration(stream);
}

bool isPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

int report(AVFormatContext* format, int64_t size)
{
    std::printf("size %" PRId64 "\n", size);
    std::printf("bitrate %s\n",
                format->bit_rate > 0 ? std::to_string(format->bit_rate).c_str() : "-");
    std::printf("container %s\n",
                microseconds(format->duration, AVRational{1, AV_TIME_BASE}).c_str());
    bool videoShown = false;
    int subtitles = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        switch (codec->codec_type) {
            case AVMEDIA_TYPE_VIDEO:
                if (videoShown || isPicture(stream)) break;
                videoShown = true;
                std::printf("video %s %s %s %s\n", streamDuration(stream).c_str(),
                            rate(stream->avg_frame_rate).c_str(),
                            rate(stream->r_frame_rate).c_str(),
                            stream->nb_frames > 0 ? std::to_string(stream->nb_frames).c_str()
                                                  : "-");
                break;
            case AVMEDIA_TYPE_AUDIO:
                std::printf("audio %s %d %s %s\n", avcodec_get_name(codec->codec_id),
                            codec->ch_layout.nb_channels,
                            codec->bit_rate > 0 ? std::to_string(codec->bit_rate).c_str() : "-",
                            streamDuration(stream).c_str());
                break;
            case AVMEDIA_TYPE_SUBTITLE:
                ++subtitles;
                break;
            default:
                break;
        }
    }
    std::printf("subtitles %d\nend\n", subtitles);
    return 0;
}

// What libavformat makes of the open file. Everything it allocated is freed again, so that a
// leak checker sees a clean exit.
int demux(int fd, int64_t size)
{
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    AVIOContext* io = buffer ? avio_alloc_context(buffer, kBufferSize, 0, &fd, readPacket,
                                                  nullptr, seekTo)
                             : nullptr;
    AVFormatContext* format = io ? avformat_alloc_context() : nullptr;
    int result = 0;
    if (!format) {
        result = refuse("unreadable");
    } else {
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->io_open = refuseOpen;
        format->probesize = 5'000'000;
        format->max_analyze_duration = 5 * AV_TIME_BASE;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", kFormats, 0);
        // A failed open frees the format context itself.
        const int opened = avformat_open_input(&format, "", nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) {
            result = refuse("not-media");
        } else {
            avformat_find_stream_info(format, nullptr);
            result = format->nb_streams == 0 ? refuse("no-streams") : report(format, size);
            avformat_close_input(&format);
        }
    }
    if (io) av_freep(&io->buffer);
    else av_free(buffer);
    avio_context_free(&io);
    return result;
}

int probe(const std::string& path)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once; it is refused next.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG)
            return refuse("missing");
        return refuse("unreadable");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse("unreadable");
    if (S_ISDIR(st.st_mode)) return refuse("folder");
    if (!S_ISREG(st.st_mode)) return refuse("not-regular");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (st.st_size == 0) return refuse("not-media");

    const int result = demux(fd, st.st_size);
    ::close(fd);
    return result;
}

// A demuxer that spins is stopped by the kernel as well as by the calculator's time limit.
void limitResources()
{
    const rlimit cpu{10, 11};
    ::setrlimit(RLIMIT_CPU, &cpu);
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> path;
    if (argc == 3 && std::strcmp(argv[1], "--hex") == 0)
        path = fromHex(argv[2]);
    else if (argc == 3 && std::strcmp(argv[1], "--") == 0)
        path = argv[2];
    else if (argc == 2 && argv[1][0] != '-')
        path = argv[1];
    if (!path || path->empty()) {
        std::fprintf(stderr, "usage: vantor-velt-probe [--] FILE | --hex HEXBYTES\n");
        return kExitUsage;
    }
    limitResources();
    av_log_set_level(AV_LOG_QUIET);
    std::printf("vantor-velt-probe 1\n");
    const int result = probe(*path);
    std::fflush(stdout);
    return result;
}
