#include "core/encoder/ContainerModel.h"

#include "core/encoder/ContainerTable.h"
#include "core/encoder/TransportPackets.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace encoder {

qint64 payloadBytes(const QList<MuxedStream>& streams)
{
    qint64 bytes = 0;
    for (const MuxedStream& stream : streams) bytes += stream.bytes;
    return bytes;
}

namespace {

struct Chunks {
    double runs = 0;
    double changes = 0;
};

// The runs of one stream's packets between the others' in a file interleaved by time, as
// ffmpeg's MP4 muxer makes its chunks: a stream of n packets among others of m runs
// n × min(1, m ÷ n) times; and where a run holds n ÷ m packets on average, its length changes
// between the two whole numbers around that, twice for each run of the rarer length.
Chunks chunksOf(const MuxedFile& file)
{
    QList<double> counts{double(file.video.packets)};
    for (const MuxedStream& audio : file.audio) counts << double(audio.packets);
    for (const MuxedStream& subtitle : file.subtitles) counts << double(subtitle.packets);
    double all = 0;
    for (double count : counts) all += count;
    Chunks chunks;
    for (double count : counts) {
        const double others = all - count;
        if (count <= 0 || others <= 0) continue;
        const double runs = count * std::min(1.0, others / count);
        chunks.runs += runs;
        const double length = count / others;
        if (length > 1) {
            const double part = length - std::floor(length);
            chunks.changes += 2 * runs * std::min(part, 1 - part);
        }
    }
    return chunks;
}

}  // namespace

AudioFraming audioFramingOf(QStringView codec)
{
    if (codec == u"aac") return AudioFraming::Aac;
    if (codec == u"mp3") return AudioFraming::Mp3;
    if (codec == u"ac3" || codec == u"eac3") return AudioFraming::Ac3;
    if (codec == u"opus") return AudioFraming::Opus;
    return AudioFraming::Other;
}

qint64 containerBytes(Container container, const MuxedFile& file)
{
    const ContainerCoefficients& table = containerCoefficients(container);
    double bytes = table.fixedBytes + table.perSecond * std::max(0.0, file.seconds) +
                   table.perVideoFrame * double(file.video.packets);
    for (const MuxedStream& audio : file.audio)
        bytes += table.perAudioPacket.at(std::size_t(audioFramingOf(audio.codec))) *
                 double(audio.packets);
    for (const MuxedStream& subtitle : file.subtitles)
        bytes +=
            table.perAudioPacket.at(std::size_t(AudioFraming::Other)) * double(subtitle.packets);
    const Chunks chunks = chunksOf(file);
    bytes += table.perChunk * chunks.runs + table.perChunkChange * chunks.changes;
    const double streams =
        double(file.video.bytes) + double(payloadBytes(file.audio) + payloadBytes(file.subtitles));
    if (container == Container::Avi) {
        // Past its first RIFF of 1 GiB ffmpeg's AVI muxer goes on in OpenDML's RIFF-AVIX parts,
        // whose chunks cost about twice as much (57 B a chunk against 33 in a 45-minute file
        // that bench/container_overhead.py --check remuxed): the chunks' part counts twice for
        // the file's share beyond the first GiB.
        const double total = streams + bytes;
        constexpr double kFirstRiff = 1024.0 * 1024 * 1024;
        if (total > kFirstRiff) bytes += (bytes - table.fixedBytes) * (total - kFirstRiff) / total;
    }
    if ((container == Container::Mp4 || container == Container::Mov) &&
        streams + bytes > 4294967296.0) {
        // Past 4 GiB the chunk offsets take 8 bytes each (co64), not 4.
        bytes += table.perChunk * chunks.runs;
    }
    if (container == Container::MpegTs || container == Container::M2ts) {
        const int packetBytes = container == Container::M2ts ? 192 : 188;
        bytes += transportPackets(file, table.videoPesExtra) * packetBytes - streams;
    }
    return qint64(std::ceil(std::max(0.0, bytes)));
}

namespace {

// The samples one packet of the codec holds, by ffprobe's codec name.
double frameSamplesOf(QStringView codec, int sampleRate)
{
    if (codec == u"mp3" || codec == u"mp2")
        return sampleRate < 32000 ? 576 : 1152;  // MPEG-2 and 2.5 layer III halve the frame
    if (codec == u"ac3" || codec == u"eac3") return 1536;
    if (codec == u"opus") return sampleRate * 0.020;
    if (codec == u"dts") return 512;
    if (codec == u"truehd" || codec == u"mlp") return sampleRate / 1200.0;
    if (codec == u"flac") return 4608;
    // AAC; PCM, as ffmpeg's demuxers and encoders cut its packets; and what is not known here.
    return 1024;
}

}  // namespace

qint64 audioPacketsOf(QStringView codec, int sampleRate, int frameSamples, double seconds)
{
    if (seconds <= 0) return 0;
    const int rate = sampleRate > 0 ? sampleRate : 48000;
    const double samples = frameSamples > 0 ? frameSamples : frameSamplesOf(codec.trimmed(), rate);
    return qint64(std::ceil(seconds * rate / samples - 1e-9));
}

}  // namespace encoder
