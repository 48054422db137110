// The set's plan: each file's share of the size by its length, its video bitrate fitted after its
// own audio, subtitles and container, and the text that says whether the set fits.
#include "core/plan/SetPlan.h"
#include "core/encoder/VideoFit.h"
#include "core/plan/PlanNames.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr qint64 kMegabyte = 1048576;

struct Audio {
    const char* codec;
    qint64 bitsPerSecond;
    StreamBytesSource source = StreamBytesSource::Stated;
};

PlanInputFile File(const QByteArray& path, double seconds, const QList<Audio>& audio = {})
{
    PlanInputFile file;
    file.path = path;
    VideoStreamFacts video;
    video.duration = qint64(seconds * 1e6);
    video.averageRate = {25, 1};
    video.nominalRate = {25, 1};
    video.width = 1280;
    video.height = 720;
    file.facts.video = video;
    file.facts.containerDuration = video.duration;
    for (const Audio& a : audio) {
        AudioStreamFacts stream;
        stream.codec = QString::fromLatin1(a.codec);
        stream.channels = 2;
        stream.sampleRate = 48000;
        stream.bitrate = a.bitsPerSecond;
        stream.duration = video.duration;
        stream.bytes =
            StreamBytes{qint64(double(a.bitsPerSecond) * seconds / 8), std::nullopt, a.source};
        file.facts.audio << stream;
    }
    return file;
}

SetPlan Plan(const QList<PlanInputFile>& files, qint64 target, AudioChoice audio = {},
             Container container = Container::Matroska)
{
    return planSet(files, target, container, audio, 25);
}

QStringList Lines(const SetPlan& plan)
{
    return planText(plan).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines of the files, in the plan's order: those after the column names.
QList<QStringList> FileFields(const SetPlan& plan)
{
    QList<QStringList> files;
    const QStringList lines = Lines(plan);
    qsizetype header = 0;
    while (header < lines.size() && !lines.at(header).startsWith(QStringLiteral("File\tLength\t")))
        ++header;
    for (qsizetype i = header + 1; i < header + 1 + plan.files.size(); ++i)
        files << lines.at(i).split(QLatin1Char('\t'));
    return files;
}

// --- Whether the set fits, as the first line says, for sets that do and sets that do not.

struct FitCase {
    const char* name;
    QList<PlanInputFile> files;
    qint64 target;
    AudioChoice audio;
    bool fits;
    const char* firstLine;  // how the plan's text begins
};

class PlanFits : public testing::TestWithParam<FitCase> {};

TEST_P(PlanFits, SaysSoOnItsFirstLineAndNoLineCarriesABitrateAnEncoderCannotUse)
{
    const FitCase& c = GetParam();
    const SetPlan plan = Plan(c.files, c.target, c.audio);
    EXPECT_EQ(plan.fits, c.fits);
    const QStringList lines = Lines(plan);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8(c.firstLine)))
        << lines.first().toStdString();
    qint64 shares = 0;
    for (const PlannedFile& file : plan.files) {
        shares += file.shareBytes;
        if (file.fits) {
            EXPECT_GE(file.videoBitsPerSecond, kLowestVideoBitsPerSecond);
            EXPECT_LE(file.plannedBytes, file.shareBytes);
        } else {
            EXPECT_EQ(file.videoBitsPerSecond, 0);
        }
    }
    EXPECT_LE(shares, c.target);
    if (c.fits) {
        EXPECT_LE(plan.plannedBytes, c.target);
        EXPECT_EQ(plan.shortfallBytes(), 0);
    } else {
        EXPECT_GT(plan.shortfallBytes(), 0);
    }
    for (const QStringList& fields : FileFields(plan)) {
        ASSERT_EQ(fields.size(), 10) << fields.join('|').toStdString();
        static const QRegularExpression bitrate(QStringLiteral("^-b:v (\\d+)(k?)$"));
        const auto match = bitrate.match(fields[4]);
        if (!match.hasMatch()) {
            EXPECT_EQ(fields[4], QStringLiteral("does not fit"));
            continue;
        }
        const qint64 bits =
            match.captured(1).toLongLong() * (match.captured(2).isEmpty() ? 1 : 1000);
        EXPECT_GE(bits, kLowestVideoBitsPerSecond) << fields[4].toStdString();
    }
}

AudioChoice Encoded(int streams, int kbps)
{
    return {AudioChoice::Mode::Encode, streams, kbps, false};
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PlanFits,
    testing::Values(
        FitCase{"ASeasonOnADvd",
                {File("/tv/S01/Episode 1.mkv", 2700, {{"ac3", 448000}}),
                 File("/tv/S01/Episode 2.mkv", 2712.4, {{"ac3", 448000}}),
                 File("/tv/S01/Episode 3.mkv", 2677.7, {{"aac", 128000}})},
                4482 * kMegabyte,
                {},
                true,
                "Fits: 3 files, 2:14:51 — 4482.0 MB planned of the 4482 MB set in Matroska, each "
                "file's audio kept as it is"},
        FitCase{"TheCalculatorsAudioOnACd",
                {File("/v/a.mkv", 1500), File("/v/b.mkv", 1200)},
                703 * kMegabyte,
                Encoded(2, 192),
                true,
                "Fits: 2 files, 45:00 — "},
        // The audio leaves the video less than an encoder can be given.
        FitCase{"TwoHoursOfAacOnTooLittle",
                {File("/v/a.mkv", 3600, {{"aac", 128000}}),
                 File("/v/b.mkv", 3600.5, {{"aac", 128000}})},
                118 * kMegabyte,
                {},
                false,
                "Does not fit: 2 files, 2:00:01 need "},
        FitCase{"LongClipsOnAMegabyte",
                {File("/v/a.mkv", 18000), File("/v/b.mkv", 36010)},
                kMegabyte,
                {AudioChoice::Mode::None},
                false,
                "Does not fit: 2 files, 15:00:10 need "},
        FitCase{"ManyClipsOnTooLittle",
                [] {
                    QList<PlanInputFile> clips;
                    for (int i = 1; i <= 999; ++i)
                        clips << File("/v/clip " + QByteArray::number(i) + ".mkv", 60);
                    return clips;
                }(),
                23 * kMegabyte,
                {AudioChoice::Mode::None},
                false,
                "Does not fit: 999 files, 16:39:00 need "},
        FitCase{"TheAudioAloneExceedsTheSize",
                {File("/v/a.mkv", 3600, {{"dts", 1509000}}),
                 File("/v/b.mkv", 3600, {{"dts", 1509000}})},
                703 * kMegabyte,
                {},
                false,
                "Does not fit: the audio alone takes 1295.2 MB of the 703 MB set — 2 files, "
                "2:00:00 in Matroska"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetPlan, TheShortfallIsWhatTheSizeLacksForEveryFileToFitItsShare)
{
    const QList<PlanInputFile> files{File("/v/a.mkv", 600, {{"aac", 160000}}),
                                     File("/v/b.mkv", 30, {{"ac3", 640000}})};
    const qint64 target = 16 * kMegabyte;
    const SetPlan plan = Plan(files, target);
    ASSERT_FALSE(plan.fits);
    const qint64 shortfall = plan.shortfallBytes();
    ASSERT_GT(shortfall, 0);
    EXPECT_TRUE(Plan(files, target + shortfall).fits);
    EXPECT_FALSE(Plan(files, target + shortfall - 1).fits);
    // In MB and as a share of the size, rounded up.
    const double megabytes = std::ceil(double(shortfall) / kMegabyte * 10) / 10;
    const double percent = std::ceil(double(shortfall) * 1000 / double(target)) / 10;
    EXPECT_TRUE(Lines(plan).constFirst().contains(
        QStringLiteral(" need %1 MB (%2 %) more than the 16 MB set")
            .arg(QString::number(megabytes, 'f', 1), QString::number(percent, 'f', 1))))
        << Lines(plan).constFirst().toStdString();
}

TEST(SetPlan, EachFileKeepsItsOwnAudioAndItsVideoGetsTheRestOfItsShare)
{
    // Two files of one length: the one with the heavier audio gets the lower video bitrate, by
    // about the difference of their audio.
    const SetPlan plan = Plan({File("/v/a.mkv", 1800, {{"dts", 1509000}}),
                               File("/v/b.mkv", 1800, {{"aac", 128000}})},
                              1400 * kMegabyte);
    ASSERT_TRUE(plan.fits);
    const PlannedFile& heavy = plan.files.at(0);
    const PlannedFile& light = plan.files.at(1);
    EXPECT_EQ(heavy.shareBytes, light.shareBytes);
    EXPECT_EQ(heavy.audioBytes, qint64(1509000.0 * 1800 / 8));
    EXPECT_NEAR(double(light.videoBitsPerSecond - heavy.videoBitsPerSecond), 1509000 - 128000,
                0.02 * (1509000 - 128000));
    EXPECT_EQ(plan.audioBytes, heavy.audioBytes + light.audioBytes);
}

TEST(SetPlan, WithTheCalculatorsAudioTheSharesAndBitratesGoByLength)
{
    const SetPlan plan = Plan({File("/v/a.mkv", 1200, {{"dts", 1509000}}),
                               File("/v/b.mkv", 1200, {{"aac", 96000}}), File("/v/c.mkv", 2400)},
                              700 * kMegabyte, Encoded(1, 192));
    ASSERT_TRUE(plan.fits);
    EXPECT_EQ(plan.files.at(0).videoBitsPerSecond, plan.files.at(1).videoBitsPerSecond);
    EXPECT_EQ(plan.files.at(0).shareBytes * 2, plan.files.at(2).shareBytes);
    // 192 kbit/s as the encoder counts them, 1,000 bit/s each, over 1,200 s.
    EXPECT_NEAR(double(plan.files.at(0).audioBytes), 192000.0 * 1200 / 8, 0.02 * 192000 * 150);
    EXPECT_TRUE(Lines(plan).constFirst().endsWith(
        QStringLiteral("in Matroska, audio encoded as 1 stream of 192 kbit/s")))
        << Lines(plan).constFirst().toStdString();
}

TEST(SetPlan, TellsEveryFileLeftOutAndPassedOverAndWhy)
{
    SetPlan plan = Plan({File("/v/a.mkv", 60), File("/v/b.mkv", 60)}, 100 * kMegabyte);
    plan.passedOver = {{"/v/notes.txt", QStringLiteral("no video file (text)")},
                       {"/v/theme.mp3", QStringLiteral("audio only")},
                       {"/elsewhere/gone.mkv", QStringLiteral("there is no such file")}};
    plan.leftOut = 5;
    const QStringList lines = Lines(plan);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("; 3 files passed over, 5 files left out")))
        << lines.first().toStdString();
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{QStringLiteral("Passed over\tnotes.txt\tno video file (text)"),
                           QStringLiteral("Passed over\ttheme.mp3\taudio only"),
                           QStringLiteral(
                               "Passed over\t/elsewhere/gone.mkv\tthere is no such file"),
                           QStringLiteral("Left out\t5 files beyond the most a set holds")}));
}

TEST(SetPlan, NamesAreRelativeToTheFolderTheFilesShare)
{
    const SetPlan plan =
        Plan({File("/tv/Show/S01/Episode 1.mkv", 60), File("/tv/Show/S02/Episode 1.mkv", 60),
              File("/tv/Show/S02/./extra//Episode 1.mkv", 60)},
             100 * kMegabyte);
    EXPECT_EQ(plan.folder, QByteArray("/tv/Show"));
    QStringList names;
    for (const QStringList& fields : FileFields(plan)) names << fields.first();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("S01/Episode 1.mkv"), QStringLiteral("S02/Episode 1.mkv"),
                           QStringLiteral("S02/extra/Episode 1.mkv")}));
    EXPECT_EQ(Lines(plan).at(1), QStringLiteral("Folder\t/tv/Show"));
    // The paths stay as they were named, for whatever reads the files.
    EXPECT_EQ(plan.files.at(2).path, QByteArray("/tv/Show/S02/./extra//Episode 1.mkv"));
}

TEST(SetPlan, ANameThatIsNotUtf8KeepsEveryByteInTheText)
{
    const QByteArray latin1("/v/latin1-\xe9t\xe9.mkv");
    const SetPlan plan =
        Plan({File(latin1, 60), File("/v/caf\xc3\xa9\ttab.mkv", 60)}, 100 * kMegabyte);
    EXPECT_EQ(plan.files.at(0).name, QStringLiteral("latin1-") + QChar(0xDCE9) +
                                         QStringLiteral("t") + QChar(0xDCE9) +
                                         QStringLiteral(".mkv"));
    const QList<QStringList> fields = FileFields(plan);
    EXPECT_EQ(fields.at(0).first(), QStringLiteral("latin1-\\udce9t\\udce9.mkv"));
    // UTF-8 stays as it is; a tab in a name never splits a line into fields.
    EXPECT_EQ(fields.at(1).first(), QStringLiteral("café\\ttab.mkv"));
}

// --- The names' forms.

struct NameCase {
    QByteArray bytes;
    const char* escaped;
};

class PlanName : public testing::TestWithParam<NameCase> {};

TEST_P(PlanName, IsEscapedAsAJsonStringsContents)
{
    EXPECT_EQ(escapedPlanName(planNameOfBytes(GetParam().bytes)),
              QString::fromUtf8(GetParam().escaped));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlanName,
    testing::Values(NameCase{"plain.mkv", "plain.mkv"},
                    NameCase{"it's \"quoted\" $(x).mkv", "it's \\\"quoted\\\" $(x).mkv"},
                    NameCase{"back\\slash", "back\\\\slash"},
                    NameCase{"new\nline\r\x01", "new\\nline\\r\\u0001"},
                    NameCase{"caf\xc3\xa9 \xf0\x9f\x8e\xac", "café 🎬"},
                    NameCase{"\xe9t\xe9", "\\udce9t\\udce9"},
                    // Overlong, a surrogate's bytes and a cut sequence are no UTF-8.
                    NameCase{"\xc0\xaf \xed\xa0\x80 \xe2\x82",
                             "\\udcc0\\udcaf \\udced\\udca0\\udc80 \\udce2\\udc82"}));

TEST(PlanNames, TwoFilesNamedAlikeStayApartAndRelativeNamesMeetAbsoluteOnes)
{
    const PlanNames one = planNames({"/a/b/x.mkv"});
    EXPECT_EQ(one.folder, QByteArray("/a/b"));
    EXPECT_EQ(one.names, (QList<QString>{QStringLiteral("x.mkv")}));
    const PlanNames root = planNames({"/x.mkv", "/y/x.mkv"});
    EXPECT_EQ(root.folder, QByteArray("/"));
    EXPECT_EQ(root.names, (QList<QString>{QStringLiteral("x.mkv"), QStringLiteral("y/x.mkv")}));
    // Two names that only ".." makes one stay as they were given.
    const PlanNames through = planNames({"/a/link/../x.mkv", "/a/x.mkv"});
    EXPECT_EQ(through.names,
              (QList<QString>{QStringLiteral("/a/link/../x.mkv"), QStringLiteral("/a/x.mkv")}));
    const PlanNames relative = planNames({"./S01/x.mkv", "S02/../S02/x.mkv"});
    EXPECT_EQ(relative.names,
              (QList<QString>{QStringLiteral("S01/x.mkv"), QStringLiteral("S02/x.mkv")}));
}

}  // namespace
