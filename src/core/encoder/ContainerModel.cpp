#include "core/encoder/ContainerModel.h"

#include "core/encoder/ContainerTable.h"
#include "core/encoder/TransportPackets.h"

#include <QString>

#include <cmath>

namespace {

qint64 packetsOf(const QList<MuxedStream>& streams)
{
    qint64 packets = 0;
    for (const MuxedStream& stream : streams)
        packets += stream.packets;
    return packets;
}

qint64 bytesOf(const QList<MuxedStream>& streams)
{
    qint64 bytes = 0;
    for (const MuxedStream& stream : streams)
        bytes += stream.bytes;
    return bytes;
}

}  // namespace

qint64 containerBytes(Container container, const MuxedFile& file)
{
    const ContainerCoefficients& table = containerCoefficients(container);
    double bytes = table.fixedBytes + table.perSecond * std::max(0.0, file.seconds) +
                   table.perVideoFrame * double(file.video.packets) +
                   table.perAudioPacket * double(packetsOf(file.audio) + packetsOf(file.subtitles));
    if (container == Container::MpegTs || container == Container::M2ts) {
        const int packetBytes = container == Container::M2ts ? 192 : 188;
        const double streams =
            double(file.video.bytes) + double(bytesOf(file.audio) + bytesOf(file.subtitles));
        bytes += transportPackets(file, table.videoPesExtra, table.audioPesExtra) * packetBytes -
                 streams;
    }
    return qint64(std::ceil(std::max(0.0, bytes)));
}

namespace {

// The samples one packet of the codec holds, by ffprobe's codec name.
double frameSamplesOf(QStringView codec, int sampleRate)
{
    if (codec == u"mp3" || codec == u"mp2")
        return sampleRate < 32000 ? 576 : 1152;  // MPEG-2 and 2.5 layer III halve the frame
    if (codec == u"ac3" || codec == u"eac3")
        return 1536;
    if (codec == u"opus")
        return sampleRate * 0.020;
    if (codec == u"dts")
        return 512;
    if (codec == u"truehd" || codec == u"mlp")
        return sampleRate / 1200.0;
    if (codec == u"flac")
        return 4608;
    // ffmpeg's PCM packets: 1,024 samples, as its demuxers and encoders cut them.
    if (codec.startsWith(u"pcm_"))
        return 1024;
    return 1024;  // AAC, and what is not known here
}

}  // namespace

qint64 audioPacketsOf(QStringView codec, int sampleRate, int frameSamples, double seconds)
{
    if (seconds <= 0)
        return 0;
    const int rate = sampleRate > 0 ? sampleRate : 48000;
    const double samples =
        frameSamples > 0 ? frameSamples : frameSamplesOf(codec.trimmed(), rate);
    return qint64(std::ceil(seconds * rate / samples - 1e-9));
}
