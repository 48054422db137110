#include "core/encoder/TransportPackets.h"

#include <algorithm>
#include <cmath>

namespace encoder {

namespace {

// The integral of ceil(t / 184) from 0 to x.
double packetArea(double x)
{
    const double whole = std::floor(x / kTransportPayloadBytes);
    const double rest = x - whole * kTransportPayloadBytes;
    return kTransportPayloadBytes * whole * (whole + 1) / 2 + (whole + 1) * rest;
}

double audioPackets(const MuxedStream& stream, double seconds)
{
    if (stream.packets <= 0) return 0;
    const AudioFraming framing = audioFramingOf(stream.codec);
    const double payload = double(stream.bytes) / double(stream.packets);
    const double frameBytes = payload + audioFrameHeaderBytes(framing, payload);
    const int perPes = audioFramesPerPes(frameBytes, seconds / double(stream.packets),
                                         audioPesLongestSeconds(framing));
    // Audio PES hardly differ in size: each takes its mean's packets.
    return double(stream.packets) / perPes *
           expectedTransportPackets(perPes * frameBytes + kAudioPesHeaderBytes, 0);
}

}  // namespace

double expectedTransportPackets(double meanBytes, double spread)
{
    if (meanBytes <= 0) return 0;
    if (spread <= 0) return std::ceil(meanBytes / kTransportPayloadBytes);
    const double low = meanBytes * (1 - spread);
    const double high = meanBytes * (1 + spread);
    return (packetArea(high) - packetArea(low)) / (high - low);
}

int audioFrameHeaderBytes(AudioFraming framing, double frameBytes)
{
    switch (framing) {
        case AudioFraming::Mp3:
        case AudioFraming::Ac3:
            return 0;
        case AudioFraming::Opus:
            // 0x7f 0xe0, then the frame's size in 255s and what is left.
            return 2 + int(std::floor(std::max(0.0, frameBytes) / 255)) + 1;
        case AudioFraming::Aac:
        case AudioFraming::Other:
            break;
    }
    return 7;
}

double audioPesLongestSeconds(AudioFraming framing)
{
    // A codec not known here is counted in the shorter PES, the dearer.
    return framing == AudioFraming::Opus || framing == AudioFraming::Other ? 0.1 : 0.35;
}

int audioFramesPerPes(double frameBytes, double frameSeconds, double longestSeconds)
{
    const int bySize =
        frameBytes > 0 ? std::max(1, int(std::floor(kAudioPesPayloadBytes / frameBytes))) : 1;
    if (frameSeconds <= 0) return bySize;
    // ffmpeg starts a new PES once the gathered frames span the longest delay.
    const int byTime = std::max(1, int(std::ceil(longestSeconds / frameSeconds - 1e-9)));
    return std::min(bySize, byTime);
}

double tablePackets(double seconds, qint64 videoFrames)
{
    if (seconds <= 0) return 0;
    const double framesPerSecond = videoFrames > 0 ? double(videoFrames) / seconds : 0;
    // The muxer sends a table again at the first video frame after its period: at 25 frames a
    // second the PAT every third frame, 8.3 a second. The frame rate comes from the frames over
    // the length, near enough to its own.
    const auto perSecond = [framesPerSecond](double period) {
        if (framesPerSecond <= 0) return 1 / period;
        return framesPerSecond / std::max(1.0, std::ceil(period * framesPerSecond - 0.05));
    };
    return seconds * (2 * perSecond(kPatSeconds) + perSecond(kSdtSeconds));
}

double transportPackets(const MuxedFile& file, int videoExtra)
{
    double packets = tablePackets(file.seconds, file.video.packets);
    if (file.video.packets > 0) {
        const double frame = double(file.video.bytes) / double(file.video.packets) + videoExtra +
                             kVideoPesHeaderBytes;
        packets += double(file.video.packets) * expectedTransportPackets(frame, kVideoPesSpread);
    }
    for (const MuxedStream& audio : file.audio) packets += audioPackets(audio, file.seconds);
    // A subtitle packet is a PES of its own.
    for (const MuxedStream& subtitle : file.subtitles) {
        if (subtitle.packets > 0)
            packets += double(subtitle.packets) *
                       expectedTransportPackets(double(subtitle.bytes) / double(subtitle.packets) +
                                                    kAudioPesHeaderBytes,
                                                kVideoPesSpread);
    }
    return packets;
}

}  // namespace encoder
