// The containers' table, the audio packets a codec makes, and the bytes a muxer adds: MPEG-TS's
// packetisation against packets counted by hand.
#include "core/encoder/ContainerModel.h"
#include "core/encoder/Container.h"
#include "core/encoder/ContainerTable.h"
#include "core/encoder/TransportPackets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Containers, KeysCaptionsAndMuxers)
{
    const struct {
        Container container;
        const char* key;
        const char* caption;
        const char* muxer;
    } expected[] = {
        {Container::Matroska, "mkv", "Matroska", "matroska"},
        {Container::WebM, "webm", "WebM", "webm"},
        {Container::Mp4, "mp4", "MP4", "mp4"},
        {Container::Mov, "mov", "MOV", "mov"},
        {Container::Avi, "avi", "AVI", "avi"},
        {Container::MpegTs, "ts", "MPEG-TS", "mpegts"},
        {Container::M2ts, "m2ts", "M2TS", "mpegts"},
    };
    ASSERT_EQ(encoder::containers().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ContainerInfo& info = encoder::containers().at(i);
        EXPECT_EQ(info.container, expected[i].container);
        EXPECT_STREQ(info.key, expected[i].key);
        EXPECT_STREQ(info.caption, expected[i].caption);
        EXPECT_STREQ(info.extension, expected[i].key);
        EXPECT_STREQ(info.muxer, expected[i].muxer);
        EXPECT_EQ(&encoder::containerInfo(expected[i].container), &info);
        EXPECT_EQ(encoder::containerOfKey(QString::fromLatin1(expected[i].key).toUpper()),
                  expected[i].container);
    }
}

TEST(Containers, UnknownKeysAreNone)
{
    for (const char* key : {"", "mk", "mkv ", "matroska", "mpegts", "m2t"})
        EXPECT_FALSE(encoder::containerOfKey(QString::fromLatin1(key))) << key;
}

TEST(Containers, TheMenuOffersFive)
{
    EXPECT_EQ(encoder::menuContainers(),
              (std::array<Container, 5>{Container::Matroska, Container::Mp4, Container::Avi,
                                        Container::MpegTs, Container::M2ts}));
}

TEST(Containers, M2tsAsksTheMpegtsMuxerForItsPackets)
{
    EXPECT_EQ(encoder::ffmpegFormatArguments(Container::M2ts),
              (QStringList{"-f", "mpegts", "-mpegts_m2ts_mode", "1"}));
    EXPECT_EQ(encoder::ffmpegFormatArguments(Container::MpegTs), (QStringList{"-f", "mpegts"}));
    EXPECT_EQ(encoder::ffmpegFormatArguments(Container::Matroska), (QStringList{"-f", "matroska"}));
}

struct PacketCase {
    const char* codec;
    int sampleRate;
    int frameSamples;
    double seconds;
    qint64 packets;
};

class AudioPackets : public testing::TestWithParam<PacketCase> {};

TEST_P(AudioPackets, ByTheCodecsFrame)
{
    const PacketCase& c = GetParam();
    EXPECT_EQ(encoder::audioPacketsOf(QString::fromLatin1(c.codec), c.sampleRate, c.frameSamples,
                                      c.seconds),
              c.packets);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, AudioPackets,
    testing::Values(
        // 60 s × 48,000 ÷ 1,024 = 2,812.5: the last, partial frame is a packet too.
        PacketCase{"aac", 48000, 0, 60, 2813}, PacketCase{"aac", 44100, 0, 60, 2584},
        PacketCase{"mp3", 44100, 0, 60, 2297}, PacketCase{"mp3", 48000, 0, 60, 2500},
        // MPEG-2 layer III: 576 samples a frame.
        PacketCase{"mp3", 22050, 0, 60, 2297}, PacketCase{"ac3", 48000, 0, 60, 1875},
        PacketCase{"eac3", 48000, 0, 60, 1875}, PacketCase{"opus", 48000, 0, 60, 3000},
        PacketCase{"pcm_s16le", 48000, 0, 60, 2813}, PacketCase{"dts", 48000, 0, 60, 5625},
        // A frame the file states wins: HE-AAC's 2,048 samples.
        PacketCase{"aac", 48000, 2048, 60, 1407},
        // Not known here: as AAC. No rate known: 48 kHz.
        PacketCase{"vorbis", 48000, 0, 60, 2813}, PacketCase{"ac3", 0, 0, 60, 1875},
        PacketCase{"aac", 48000, 0, 0, 0}, PacketCase{"aac", 48000, 0, -5, 0}));

MuxedStream Stream(qint64 bytes, qint64 packets, const char* codec = "")
{
    return {bytes, packets, QString::fromLatin1(codec)};
}

TEST(TransportPackets, AudioFramesGatherIntoPesByItsSizeAndSpan)
{
    // AC-3 at 192 kbit/s: 768-byte frames of 32 ms; three fill 2,304 of the 2,930 bytes.
    EXPECT_EQ(encoder::audioFramesPerPes(768, 0.032, 0.35), 3);
    // AC-3 at 384 kbit/s: one frame a PES.
    EXPECT_EQ(encoder::audioFramesPerPes(1536, 0.032, 0.35), 1);
    // AAC at 128 kbit/s with its ADTS header: 341 + 7 bytes, eight a PES.
    EXPECT_EQ(encoder::audioFramesPerPes(348, 1024.0 / 48000, 0.35), 8);
    // AAC at 32 kbit/s: the 0.35 s span ends the PES first, at 17 frames of 21.3 ms.
    EXPECT_EQ(encoder::audioFramesPerPes(92, 1024.0 / 48000, 0.35), 17);
    // Opus: 0.1 s a PES, five frames of 20 ms.
    EXPECT_EQ(encoder::audioFramesPerPes(243, 0.020,
                                         encoder::audioPesLongestSeconds(AudioFraming::Opus)),
              5);
    // A frame larger than a PES still is one.
    EXPECT_EQ(encoder::audioFramesPerPes(4000, 0.032, 0.35), 1);
}

TEST(TransportPackets, TablesComeAgainAtTheFirstFrameAfterTheirPeriod)
{
    // Without video, every 0.1 s the PAT and the PMT and every 0.5 s the SDT: 22 a second.
    EXPECT_NEAR(encoder::tablePackets(60, 0), 60 * 22, 1e-9);
    // At 25 frames a second the PAT and the PMT every third frame, the SDT every 13th.
    EXPECT_NEAR(encoder::tablePackets(60, 1500), 60 * (2 * 25 / 3.0 + 25 / 13.0), 1e-9);
    // At 30 frames a second every third frame is 0.1 s itself.
    EXPECT_NEAR(encoder::tablePackets(60, 1800), 60 * (2 * 10 + 2), 1e-9);
    EXPECT_EQ(encoder::tablePackets(0, 0), 0);
}

TEST(TransportPackets, Ac3ByHand)
{
    // A minute of AC-3 at 192 kbit/s: 1,875 frames of 768 bytes, 625 PES of three frames and a
    // 16-byte header: 2,320 bytes, 12.6 packets' payload, so 13 packets each: 8,125 packets.
    MuxedFile file;
    file.seconds = 60;
    file.audio = {Stream(qint64{1875} * 768, 1875, "ac3")};
    EXPECT_NEAR(encoder::transportPackets(file, 0) - encoder::tablePackets(60, 0), 8125, 1e-9);
}

TEST(TransportPackets, AacFramesCarryTheirAdtsHeader)
{
    // A minute of AAC at 128 kbit/s: 2,813 frames of 341 bytes and a 7-byte ADTS header, eight
    // a PES: 2,800 bytes with the PES header, 16 packets, 351.6 PES: 5,626.5 packets.
    MuxedFile file;
    file.seconds = 60;
    file.audio = {Stream(qint64{2813} * 341, 2813, "aac")};
    EXPECT_NEAR(encoder::transportPackets(file, 0) - encoder::tablePackets(60, 0), 2813 / 8.0 * 16,
                1e-9);
}

TEST(TransportPackets, VideoFramesPadTheirLastPacketByHalfOnAverage)
{
    // Frames of 341 bytes on average and a 27-byte header: PES of 368 bytes, taken as even over
    // 0–736 bytes: a quarter of them 1, 2, 3 and 4 packets, 2.5 on average.
    MuxedFile file;
    file.seconds = 60;
    file.video = Stream(qint64{1500} * 341, 1500);
    const double tables = encoder::tablePackets(60, 1500);
    EXPECT_NEAR(encoder::transportPackets(file, 0) - tables, 1500 * 2.5, 1e-9);
    // Each extra byte a frame brings in is in its PES.
    EXPECT_NEAR(encoder::transportPackets(file, 184) - tables, 1500 * 3.5, 1e-9);
}

TEST(TransportPackets, ExpectedPacketsGrowWithThePes)
{
    double previous = 0;
    for (double bytes = 1; bytes < 5000; bytes += 7) {
        const double packets = encoder::expectedTransportPackets(bytes, kVideoPesSpread);
        EXPECT_GE(packets, previous) << bytes;
        EXPECT_GE(packets, bytes / kTransportPayloadBytes) << bytes;
        previous = packets;
    }
    EXPECT_EQ(encoder::expectedTransportPackets(0, kVideoPesSpread), 0);
    EXPECT_EQ(encoder::expectedTransportPackets(185, 0), 2);
}

TEST(ContainerBytes, M2tsIsTsWithFourBytesMoreAPacket)
{
    MuxedFile file;
    file.seconds = 600;
    file.video = Stream(qint64{600} * 250'000, 15000);
    file.audio = {Stream(qint64{600} * 24'000, 18750, "ac3")};
    const double packets = encoder::transportPackets(file, 0);
    const qint64 ts = encoder::containerBytes(Container::MpegTs, file);
    const qint64 m2ts = encoder::containerBytes(Container::M2ts, file);
    EXPECT_GT(m2ts - ts, 4 * packets * 0.99);
    // Every packet carries a 4-byte header and 184 of payload at most.
    EXPECT_GT(ts, 4 * packets);
}

TEST(ContainerBytes, GrowWithFramesPacketsAndLength)
{
    MuxedFile base;
    base.seconds = 300;
    base.video = Stream(qint64{300} * 200'000, 7500);
    base.audio = {Stream(qint64{300} * 16'000, 14063, "aac")};
    for (const ContainerInfo& info : encoder::containers()) {
        const qint64 bytes = encoder::containerBytes(info.container, base);
        EXPECT_GT(bytes, 0) << info.key;
        MuxedFile moreFrames = base;
        moreFrames.video.packets *= 2;
        EXPECT_GE(encoder::containerBytes(info.container, moreFrames), bytes) << info.key;
        MuxedFile moreAudio = base;
        moreAudio.audio.append(base.audio.first());
        EXPECT_GT(encoder::containerBytes(info.container, moreAudio), bytes) << info.key;
        MuxedFile subtitled = base;
        subtitled.subtitles = {Stream(20'000, 400)};
        EXPECT_GT(encoder::containerBytes(info.container, subtitled), bytes) << info.key;
        MuxedFile longer = base;
        longer.seconds *= 2;
        longer.video = Stream(base.video.bytes * 2, base.video.packets * 2);
        longer.audio = {
            Stream(base.audio.first().bytes * 2, base.audio.first().packets * 2, "aac")};
        EXPECT_GT(encoder::containerBytes(info.container, longer), bytes) << info.key;
    }
}

TEST(ContainerBytes, Mp4CountsTheChunksOfTheInterleavedStreams)
{
    // Ten minutes at 25 frames a second with AAC (46.875 packets a second): each frame is a
    // chunk, and so is each run of audio between two frames, of 1.875 packets on average: runs of
    // two, and one of one in eight, whose length changes twice: 2 × 15,000 chunks, 3,750 changes.
    const ContainerCoefficients& mp4 = encoder::containerCoefficients(Container::Mp4);
    MuxedFile file;
    file.seconds = 600;
    file.video = Stream(qint64{600} * 250'000, 15000);
    file.audio = {Stream(qint64{600} * 16'000, 28125, "aac")};
    const double expected = mp4.fixedBytes + mp4.perSecond * 600 + mp4.perVideoFrame * 15000 +
                            mp4.perAudioPacket.at(std::size_t(AudioFraming::Aac)) * 28125 +
                            mp4.perChunk * 30000 + mp4.perChunkChange * 3750;
    EXPECT_EQ(encoder::containerBytes(Container::Mp4, file), qint64(std::ceil(expected)));
    // Video alone is one run: no chunk is counted but the frames' own entries.
    MuxedFile alone = file;
    alone.audio.clear();
    EXPECT_EQ(encoder::containerBytes(Container::Mp4, alone),
              qint64(std::ceil(mp4.fixedBytes + mp4.perSecond * 600 + mp4.perVideoFrame * 15000)));
}

TEST(ContainerBytes, AnUnknownCodecCountsAsTheDearest)
{
    for (const ContainerInfo& info : encoder::containers()) {
        MuxedFile file;
        file.seconds = 120;
        file.video = Stream(qint64{120} * 100'000, 3000);
        qint64 dearest = 0;
        for (const char* codec : {"aac", "mp3", "ac3", "opus"}) {
            file.audio = {Stream(qint64{120} * 16'000, 5625, codec)};
            dearest = std::max(dearest, encoder::containerBytes(info.container, file));
        }
        file.audio = {Stream(qint64{120} * 16'000, 5625, "vorbis")};
        EXPECT_GE(encoder::containerBytes(info.container, file), dearest) << info.key;
        file.audio = {Stream(qint64{120} * 16'000, 5625)};
        EXPECT_GE(encoder::containerBytes(info.container, file), dearest) << info.key;
    }
}

}  // namespace
