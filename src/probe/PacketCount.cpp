#include "probe/PacketCount.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace {

int permilleRead(AVFormatContext* format, std::int64_t fileSize)
{
    if (fileSize <= 0) return 0;
    const std::int64_t at = avio_tell(format->pb);
    if (at <= 0) return 0;
    return static_cast<int>(std::min<std::int64_t>(at, fileSize) * 1000 / fileSize);
}

}  // namespace

std::optional<std::vector<PacketTotals>> countPackets(AVFormatContext* format,
                                                      const std::vector<bool>& wanted,
                                                      std::int64_t fileSize,
                                                      const std::function<void(int)>& progress)
{
    const std::size_t streams = std::min<std::size_t>(wanted.size(), format->nb_streams);
    for (std::size_t i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = i < streams && wanted[i] ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    std::vector<PacketTotals> totals(streams);
    AVPacket* packet = av_packet_alloc();
    if (!packet) return std::nullopt;
    // The headers are read: saying so before the first packet tells a count that breaks down at
    // once from a file whose headers cannot be read.
    int shown = 0;
    progress(0);
    int result = 0;
    while ((result = av_read_frame(format, packet)) >= 0) {
        const auto stream = static_cast<std::size_t>(packet->stream_index);
        if (stream < streams && wanted[stream] && packet->size > 0) {
            totals[stream].bytes += packet->size;
            ++totals[stream].packets;
        }
        av_packet_unref(packet);
        const int permille = permilleRead(format, fileSize);
        if (permille > shown) {
            shown = permille;
            progress(permille);
        }
    }
    av_packet_free(&packet);
    if (result != AVERROR_EOF) return std::nullopt;
    return totals;
}
