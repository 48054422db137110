#include "core/encoder/TransportPackets.h"

#include <algorithm>
#include <cmath>

namespace {

// The integral of ceil(t / 184) from 0 to x.
double packetArea(double x)
{
    const double whole = std::floor(x / kTransportPayloadBytes);
    const double rest = x - whole * kTransportPayloadBytes;
    return kTransportPayloadBytes * whole * (whole + 1) / 2 + (whole + 1) * rest;
}

double streamPackets(const MuxedStream& stream, double seconds, int extra, bool gathered)
{
    if (stream.packets <= 0)
        return 0;
    const double frameBytes = double(stream.bytes) / double(stream.packets) + extra;
    const int perPes = gathered ? audioFramesPerPes(frameBytes, seconds / double(stream.packets))
                                : 1;
    const double pes = double(stream.packets) / perPes;
    return pes * expectedTransportPackets(perPes * frameBytes + kAudioPesHeaderBytes);
}

}  // namespace

double expectedTransportPackets(double meanBytes)
{
    if (meanBytes <= 0)
        return 0;
    return packetArea(2 * meanBytes) / (2 * meanBytes);
}

int audioFramesPerPes(double frameBytes, double frameSeconds)
{
    const int bySize = frameBytes > 0
                           ? std::max(1, int(std::floor(kAudioPesPayloadBytes / frameBytes)))
                           : 1;
    if (frameSeconds <= 0)
        return bySize;
    // ffmpeg starts a new PES once the gathered frames span the longest delay.
    const int byTime = std::max(1, int(std::ceil(kAudioPesLongestSeconds / frameSeconds - 1e-9)));
    return std::min(bySize, byTime);
}

double transportPackets(const MuxedFile& file, int videoExtra, int audioExtra)
{
    double packets = 0;
    if (file.video.packets > 0) {
        const double frame = double(file.video.bytes) / double(file.video.packets) + videoExtra +
                             kVideoPesHeaderBytes;
        packets += double(file.video.packets) * expectedTransportPackets(frame);
    }
    for (const MuxedStream& audio : file.audio)
        packets += streamPackets(audio, file.seconds, audioExtra, true);
    // Subtitles go one packet a PES.
    for (const MuxedStream& subtitle : file.subtitles)
        packets += streamPackets(subtitle, file.seconds, 0, false);
    return packets;
}
