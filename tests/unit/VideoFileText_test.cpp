#include "core/videofile/words/VideoFileText.h"

#include <gtest/gtest.h>

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(VideoFileText, DurationCutsToHundredths)
{
    EXPECT_EQ(durationText(2699'969'999, kEnglish), QStringLiteral("44:59.96"));
    EXPECT_EQ(durationText(3723'450'000, kEnglish), QStringLiteral("1:02:03.45"));
    EXPECT_EQ(durationText(400'000, kEnglish), QStringLiteral("0:00.40"));
    EXPECT_EQ(durationText(2699'969'999, kGerman), QStringLiteral("44:59,96"));
}

TEST(VideoFileText, FrameRatesKeepUpToThreeDecimals)
{
    EXPECT_EQ(FrameRateText({25, 1}, kEnglish), QStringLiteral("25"));
    EXPECT_EQ(FrameRateText({24000, 1001}, kEnglish), QStringLiteral("23.976"));
    EXPECT_EQ(FrameRateText({30000, 1001}, kEnglish), QStringLiteral("29.97"));
    EXPECT_EQ(FrameRateText({30000, 1001}, kGerman), QStringLiteral("29,97"));
}

TEST(VideoFileText, SizeCountsAgainstTheSizeSet)
{
    EXPECT_EQ(sizeAgainstSetText(730958123, 703, kEnglish),
              QStringLiteral("697.1 MB, 99.2 % of the 703 MB set"));
    EXPECT_EQ(sizeAgainstSetText(730958123, 703, kGerman),
              QStringLiteral("697,1 MB, 99,2 % of the 703 MB set"));
    EXPECT_EQ(sizeAgainstSetText(5000LL << 20, 4096, kEnglish),
              QStringLiteral("5,000.0 MB, 122.1 % of the 4,096 MB set"));
}

VideoFileFacts Episode()
{
    VideoFileFacts facts;
    facts.sizeBytes = 730958123;
    facts.bitrate = 2166012;
    facts.containerDuration = 2700043000;
    facts.video =
        VideoStreamFacts{2699'960'000, {27000, 1001}, {30000, 1001}, 72843, 1920, 1080, {1, 1}};
    facts.audio = {{"aac", 2, 128000, 2700043000, 48000, 1024, {}},
                   {"ac3", 6, 448000, {}, {}, {}, {}}};
    facts.subtitleStreams = {SubtitleStreamFacts{}};
    return facts;
}

TEST(VideoFileText, StatusLineTellsSizeFirstThenStreams)
{
    const VideoFileReport report =
        readReport(QStringLiteral("episode.mkv"), Episode(), 703, {}, kEnglish);
    EXPECT_EQ(report.text, QStringLiteral("episode.mkv — 697.1 MB, 99.2 % of the 703 MB set — "
                                          "44:59.96, 26.973 fps (variable), 2 audio, 1 subtitle"));
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("730,958,123 bytes")));
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("Audio 2: ac3, 6 channels, 448,000 bit/s")));
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("taken as 2,700 s")));
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("72,843 frames")));
}

TEST(VideoFileText, StatusLineSaysWhatTheCalculatorDid)
{
    LengthTaken taken;
    taken.lockMoved = true;
    taken.longestRaisedTo = 10800;
    const QStringList passedOver{QStringLiteral("a.srt: no video file (subtitles)"),
                                 QStringLiteral("b.txt: no video file (text)")};
    const VideoFileReport report =
        readReport(QStringLiteral("a.mkv"), Episode(), 703, taken, kEnglish, passedOver);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral(
        "a.mkv — 697.1 MB, 99.2 % of the 703 MB set — the longest length was raised to 3 hours "
        "(File ▸ Options ▸ Max length); the lock moved to the video bitrate; 2 files passed "
        "over — 44:59.96")))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.endsWith(QStringLiteral(
        "\nPassed over: a.srt: no video file (subtitles)\nPassed over: b.txt: no video file "
        "(text)")))
        << report.toolTip.toStdString();
}

TEST(VideoFileText, BeyondTheLongestLengthThereIsTheFigureIsForItAndSaysSo)
{
    LengthTaken taken;
    taken.longestRaisedTo = 32400;
    taken.beyondLongestOffered = true;
    taken.longestOffered = 32400;
    EXPECT_EQ(takenNotes(taken, 0, kEnglish),
              (QStringList{QStringLiteral("the longest length was raised to 9 hours (File ▸ "
                                          "Options ▸ Max length)"),
                           QStringLiteral("longer than 9 hours, the longest length there is: the "
                                          "figures are for 9 hours and the file would not fit")}));
    taken.files = 4;
    taken.longestRaisedTo = 0;
    taken.filesLeftOut = 1234;
    EXPECT_EQ(takenNotes(taken, 1, kGerman),
              (QStringList{QStringLiteral("longer than 9 hours, the longest length there is: the "
                                          "figures are for 9 hours and the files would not fit"),
                           QStringLiteral("1 file passed over"),
                           QStringLiteral("1.234 more files left out")}));
}

TEST(VideoFileText, APulledBackLengthIsToldAsTheTimeTheLengthSectionShows)
{
    for (const auto& [seconds, shown] :
         {std::pair{3541, "59:01"}, std::pair{14997, "4:09:57"}, std::pair{42, "0:42"}}) {
        LengthTaken taken;
        taken.pulledBackTo = seconds;
        EXPECT_EQ(takenNotes(taken, 0, kEnglish),
                  QStringList{QStringLiteral("the locked section's limit put the length at ") +
                              QString::fromUtf8(shown)});
    }
}

TEST(VideoFileText, AudioOnlyAndLengthlessFilesSaySo)
{
    VideoFileFacts audio;
    audio.sizeBytes = 1 << 20;
    audio.audio = {{"mp3", 2, 192000, 125'000'000, 44100, 1152, {}}};
    EXPECT_EQ(readReport(QStringLiteral("song.mp3"), audio, 100, {}, kEnglish).text,
              QStringLiteral("song.mp3 — 1.0 MB, 1.0 % of the 100 MB set — audio only 2:05.00"));
    VideoFileFacts unknown;
    unknown.video = VideoStreamFacts{};
    EXPECT_EQ(readReport(QStringLiteral("x.avi"), unknown, 100, {}, kEnglish).text,
              QStringLiteral("x.avi — 0.0 MB, 0.0 % of the 100 MB set — its length is not "
                             "stated: the length stays — no audio"));
}

TEST(VideoFileText, ALengthBeyondAnyVideoIsToldAndNotTaken)
{
    VideoFileFacts facts = Episode();
    facts.video->duration = 21'539'088'000'000'000;  // 683 years
    const VideoFileReport report = readReport(QStringLiteral("x.mkv"), facts, 703, {}, kEnglish);
    EXPECT_EQ(report.text, QStringLiteral("x.mkv — 697.1 MB, 99.2 % of the 703 MB set — it "
                                          "claims to last 5,983,080 hours, longer than any real "
                                          "video: the length stays — 26.973 fps (variable), 2 "
                                          "audio, 1 subtitle"));
    EXPECT_FALSE(report.toolTip.contains(QStringLiteral("taken as")));
    EXPECT_TRUE(
        report.toolTip.endsWith(QStringLiteral("longer than any real video: the length "
                                               "stays.")));
}

TEST(VideoFileText, AnAudioStreamsUnknownFactsAreSaid)
{
    VideoFileFacts facts = Episode();
    facts.audio = {{QString(), std::nullopt, std::nullopt, std::nullopt, {}, {}, {}}};
    EXPECT_TRUE(readReport(QStringLiteral("x.mkv"), facts, 703, {}, kEnglish)
                    .toolTip.contains(QStringLiteral(
                        "Audio 1: codec not stated, channels not stated, bit rate not stated")));
}

TEST(VideoFileText, AReaderStoppedByItsMemoryLimitSaysTheFileIsDamaged)
{
    EXPECT_EQ(refusalText(QStringLiteral("frag.mp4"), ProbeAnswer::Refusal::MemoryLimit),
              QStringLiteral("frag.mp4 is damaged: reading it took more memory than any video "
                             "file needs"));
}

}  // namespace
