// The words about a set of files: its status line and tooltip, and how its streams' bytes were
// known.
#include "core/videofile/words/VideoFileSetText.h"
#include "core/videofile/words/StreamBytesText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// 1 Mbps as the calculator counts it: a second of it is 1/8 MB.
constexpr double kMbps = 1048576;

VideoFileSetFile Episode(const char* name, qint64 microseconds, qint64 bytes)
{
    VideoFileFacts facts;
    facts.sizeBytes = bytes;
    facts.video =
        VideoStreamFacts{microseconds, {24000, 1001}, {24000, 1001}, {}, 1920, 1080, {1, 1}};
    return {QString::fromUtf8(name), facts};
}

// Four episodes of 2,681 s (2,680.2 rounded up), 2,680, 2,680 and 2,680 s: 10,721 s together, and
// 730,958,123 bytes, 99.2 % of 703 MB.
QList<VideoFileSetFile> Season()
{
    return {Episode("ep1.mkv", 2680'200'000, 182739530),
            Episode("ep2.mkv", 2680'000'000, 182739531),
            Episode("ep3.mkv", 2680'000'000, 182739531),
            Episode("ep4.mkv", 2680'000'000, 182739531)};
}

TEST(VideoFileSetText, WholeSecondsCountAsTheLengthSectionDoes)
{
    EXPECT_EQ(wholeSecondsText(59, kEnglish), QStringLiteral("0:59"));
    EXPECT_EQ(wholeSecondsText(2700, kEnglish), QStringLiteral("45:00"));
    EXPECT_EQ(wholeSecondsText(3600, kEnglish), QStringLiteral("1:00:00"));
    EXPECT_EQ(wholeSecondsText(10721, kEnglish), QStringLiteral("2:58:41"));
    EXPECT_EQ(wholeSecondsText(36'000'000, kGerman), QStringLiteral("10.000:00:00"));
}

TEST(VideoFileSetText, ASharesIsTheTotalBitrateOverTheLengthRoundedDown)
{
    EXPECT_EQ(shareBytes(kMbps, 2681), 2681LL * 131072);
    EXPECT_EQ(shareBytes(1001, 3), 375);  // 375.375
    EXPECT_EQ(shareBytes(-kMbps, 10), 0);
    EXPECT_EQ(shareBytes(std::numeric_limits<double>::quiet_NaN(), 10), 0);
    EXPECT_EQ(shareBytes(std::numeric_limits<double>::infinity(), 10), 1LL << 53);
}

TEST(VideoFileSetText, StatusLineTellsCountAndLengthThenSizeThenWhatWasDone)
{
    LengthTaken taken;
    taken.files = 4;
    taken.lockMoved = true;
    const QStringList passedOver{QStringLiteral("notes.txt: no video file (text)")};
    EXPECT_EQ(setReport(Season(), passedOver, 0.5 * kMbps, 703, taken, kEnglish).text,
              QStringLiteral("4 files, 2:58:41 — 697.1 MB, 99.2 % of the 703 MB set — the lock "
                             "moved to the video bitrate; 1 file passed over"));
    EXPECT_EQ(setReport(Season(), {}, 0.5 * kMbps, 703, {}, kGerman).text,
              QStringLiteral("4 files, 2:58:41 — 697,1 MB, 99,2 % of the 703 MB set"));
}

TEST(VideoFileSetText, TooltipHasARowAFileWithItsShareAndItsOwnSize)
{
    // At 0.5 Mbps a second is 65,536 bytes: 2,681 s are 167.5625 MB, 2,680 s 167.5 MB.
    const QString tip = setReport(Season(), {}, 0.5 * kMbps, 703, {}, kEnglish).toolTip;
    EXPECT_TRUE(tip.contains(QStringLiteral(
        "<tr><td>ep1.mkv</td><td align=\"right\">44:41</td><td align=\"right\">167.6 MB</td>"
        "<td align=\"right\"><b>174.3 MB</b></td></tr>")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral(
        "<tr><td>ep2.mkv</td><td align=\"right\">44:40</td><td align=\"right\">167.5 MB</td>")))
        << tip.toStdString();
    // The total: 10,721 s at 65,536 bytes a second.
    EXPECT_TRUE(tip.contains(
        QStringLiteral("<td><b>Total, 4 files</b></td><td align=\"right\">2:58:41</td><td "
                       "align=\"right\">670.1 MB</td><td align=\"right\"><b>697.1 MB</b></td>")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("In bold: larger than its share.")));
    EXPECT_TRUE(tip.contains(QStringLiteral("730,958,123 bytes")));

    // At 0.6 Mbps every file fits its share: nothing stands out.
    const QString fits = setReport(Season(), {}, 0.6 * kMbps, 703, {}, kEnglish).toolTip;
    EXPECT_FALSE(fits.contains(QStringLiteral("In bold")));
    EXPECT_EQ(fits.count(QStringLiteral("<b>")), 1);  // the total's caption only
}

TEST(VideoFileSetText, TooltipEscapesNamesAndCountsWhatItCannotShow)
{
    QList<VideoFileSetFile> many;
    for (int i = 0; i < 42; ++i) many << Episode("a<b>&c.mkv", 1'000'000, 10);
    QStringList passedOver;
    for (int i = 0; i < 45; ++i) passedOver << QStringLiteral("x<y>.txt: no video file (text)");
    // 6 lines for the heading, the table's head and total, the size, "Passed over:" and the note
    // of 45 files passed over; the files passed over take a quarter of the 80 left.
    const QString tip =
        setReport(many, passedOver, kMbps, 703, {}, kEnglish, TextRoom{86, 0}).toolTip;
    EXPECT_FALSE(tip.contains(QStringLiteral("a<b>")));
    EXPECT_EQ(tip.count(QStringLiteral("<td>a&lt;b&gt;&amp;c.mkv</td>")), 42);
    EXPECT_FALSE(tip.contains(QStringLiteral("<td>… and")));
    EXPECT_EQ(tip.count(QStringLiteral("<br>x&lt;y&gt;.txt: no video file (text)")), 37);
    EXPECT_TRUE(tip.contains(QStringLiteral("<br>… and 8 more</p>")));
    EXPECT_TRUE(tip.contains(QStringLiteral("Total, 42 files")));
}

// The lines a tooltip takes: a table row, a paragraph and a line break each one.
qsizetype LinesOf(const QString& html)
{
    return html.count(QStringLiteral("<tr>")) + html.count(QStringLiteral("<p>")) +
           html.count(QStringLiteral("<br>"));
}

struct RoomCase {
    const char* name;
    int files;
    int passedOver;
    int lines;
};

void PrintTo(const RoomCase& c, std::ostream* os)
{
    *os << c.name;
}

class TooltipRoom : public ::testing::TestWithParam<RoomCase> {};

// However many files and files passed over, the tooltip keeps to the lines it is given and
// counts every file it leaves out.
TEST_P(TooltipRoom, KeepsToItsLinesAndCountsTheRest)
{
    const RoomCase& c = GetParam();
    QList<VideoFileSetFile> files;
    for (int i = 0; i < c.files; ++i)
        files << Episode(QStringLiteral("clip %1.mkv").arg(i).toUtf8().constData(), 1'000'000, 10);
    QStringList passedOver;
    for (int i = 0; i < c.passedOver; ++i)
        passedOver << QStringLiteral("notes %1.txt: no video file (text)").arg(i);
    LengthTaken taken;
    taken.files = c.files;
    taken.filesLeftOut = 5;
    const QString tip =
        (c.files > 0
             ? setReport(files, passedOver, kMbps, 703, taken, kEnglish, TextRoom{c.lines, 0})
             : nothingReadReport(passedOver, kEnglish, TextRoom{c.lines, 0}))
            .toolTip;
    EXPECT_LE(LinesOf(tip), c.lines) << tip.toStdString();
    // The count of "… and N more" at the end of the list whose line ends in `end`.
    const auto more = [&tip](const char* end) {
        const QRegularExpression said(QStringLiteral("… and ([0-9,]+) more") +
                                      QString::fromUtf8(end));
        // Made for each ending asked about, so it cannot be one static expression.
        const auto match = said.match(tip);  // clazy:exclude=use-static-qregularexpression
        return match.hasMatch() ? match.captured(1).remove(QLatin1Char(',')).toLongLong() : 0;
    };
    EXPECT_EQ(tip.count(QStringLiteral("<td>clip ")) + more("</td>"), c.files);
    EXPECT_EQ(tip.count(QStringLiteral("<br>notes ")) + more("</p>"), c.passedOver);
    if (c.files > 0) {
        EXPECT_GE(tip.count(QStringLiteral("<td>clip ")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, TooltipRoom,
                         ::testing::Values(RoomCase{"AThousandFilesOnALowScreen", 1000, 0, 30},
                                           RoomCase{"AThousandFilesOnAHighScreen", 1000, 0, 64},
                                           RoomCase{"ManyPassedOver", 10, 300, 40},
                                           RoomCase{"BothLists", 1000, 300, 50},
                                           RoomCase{"AllFit", 12, 3, 50},
                                           RoomCase{"NothingRead", 0, 300, 30},
                                           RoomCase{"ScarcelyAnyRoom", 1000, 300, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoFileSetText, LongNamesAreShortenedInTheirMiddleWhereTheRoomSaysSo)
{
    const QString longName = QString(200, QLatin1Char('a')) + QStringLiteral("-S01E01.mkv");
    const QList<VideoFileSetFile> files{Episode(longName.toUtf8().constData(), 1'000'000, 10),
                                        Episode("short.mkv", 1'000'000, 10)};
    const QStringList passedOver{longName + QStringLiteral(".txt: no video file (text)")};
    const QString tip =
        setReport(files, passedOver, kMbps, 703, {}, kEnglish, TextRoom{48, 40}).toolTip;
    EXPECT_FALSE(tip.contains(longName));
    // Its start and its end stay: a season's episode number is often at the end.
    EXPECT_TRUE(tip.contains(QStringLiteral("<td>") + QString(20, QLatin1Char('a')) +
                             QStringLiteral("…") + QString(8, QLatin1Char('a')) +
                             QStringLiteral("-S01E01.mkv</td>")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("<td>short.mkv</td>")));
    // A sentence keeps its reason.
    EXPECT_TRUE(tip.contains(QStringLiteral("-S01E01.mkv.txt: no video file (text)")));
    EXPECT_EQ(text::elidedInMiddle(QStringLiteral("abcdef"), 0), QStringLiteral("abcdef"));
    EXPECT_EQ(text::elidedInMiddle(QStringLiteral("abcdef"), 6), QStringLiteral("abcdef"));
    EXPECT_EQ(text::elidedInMiddle(QStringLiteral("abcdefg"), 5), QStringLiteral("ab…fg"));
    // A character beyond the 16-bit plane is never split.
    EXPECT_EQ(text::elidedInMiddle(QStringLiteral("a\U0001F600bcdefgh"), 5),
              QStringLiteral("a…gh"));
}

TEST(VideoFileSetText, ASetOfWhichNothingReadsSaysSoAndWhy)
{
    const VideoFileReport report =
        nothingReadReport({QStringLiteral("a.mkv: there is no such file"),
                           QStringLiteral("b.txt: no video file (text)")},
                          kEnglish);
    EXPECT_EQ(report.text, QStringLiteral("None of the 2 files gives a length: the length stays"));
    EXPECT_TRUE(report.toolTip.contains(
        QStringLiteral("<p>Passed over:<br>a.mkv: there is no such file<br>b.txt: no video file "
                       "(text)</p>")))
        << report.toolTip.toStdString();
    EXPECT_EQ(nothingReadReport({QStringLiteral("b.txt: no video file (text)")}, kEnglish).text,
              QStringLiteral("b.txt: no video file (text)"));
}

TEST(StreamBytesText, EachSourceHasItsWords)
{
    EXPECT_EQ(streamBytesSourceText(StreamBytesSource::Stated), QStringLiteral("stated"));
    EXPECT_EQ(streamBytesSourceText(StreamBytesSource::ConstantBitrate),
              QStringLiteral("constant bitrate"));
    EXPECT_EQ(streamBytesSourceText(StreamBytesSource::Counted), QStringLiteral("counted"));
    EXPECT_EQ(streamBytesSourceText(StreamBytesSource::Estimated), QStringLiteral("estimated"));
}

}  // namespace
