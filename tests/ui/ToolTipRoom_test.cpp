// The set's tooltip laid out as a tooltip lays it out, in the tooltip's font, on screens of
// common sizes: it stays on the screen, however many files and however long their names.
#include "ui/controls/ToolTipRoom.h"
#include "core/videofile/words/VideoFileSetText.h"

#include <QRect>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

VideoFileSetFile Clip(const QString& name)
{
    VideoFileFacts facts;
    facts.sizeBytes = 734'003'200;
    facts.video = VideoStreamFacts{2'700'000'000, {25, 1}, {25, 1}, {}, 1920, 1080, {1, 1}};
    return {name, facts};
}

struct ScreenCase {
    const char* name;
    QRect available;
    int files;
    int passedOver;
    int nameLength;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class SetToolTipOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SetToolTipOnScreen, FitsTheScreensFreeAreaAndUsesIt)
{
    const ScreenCase& c = GetParam();
    QList<VideoFileSetFile> files;
    for (int i = 0; i < c.files; ++i) {
        const QString number = QStringLiteral(" %1.mkv").arg(i + 1);
        files << Clip(QString(c.nameLength - number.size(), QLatin1Char('W')) + number);
    }
    QStringList passedOver;
    for (int i = 0; i < c.passedOver; ++i)
        passedOver << QString(c.nameLength, QLatin1Char('W')) +
                          QStringLiteral(".txt: no video file (text)");
    LengthTaken taken;
    taken.files = c.files;
    taken.longestRaisedTo = 32400;
    taken.filesLeftOut = 5;
    const QString tip = setReport(files, passedOver, 5'000'000, 4482, taken, kEnglish,
                                  toolTipRoom(c.available, QToolTip::font()))
                            .toolTip;

    QTextDocument layout;
    layout.setDefaultFont(QToolTip::font());
    layout.setHtml(tip);
    // The tooltip's frame around the text.
    constexpr int kFrame = 4;
    EXPECT_LE(layout.size().height() + kFrame, c.available.height()) << tip.toStdString();
    EXPECT_LE(layout.idealWidth() + kFrame, c.available.width());
    // A long list fills most of the height rather than stopping at a fixed count.
    if (c.files + c.passedOver > 200) {
        EXPECT_GE(layout.size().height(), 0.75 * c.available.height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SetToolTipOnScreen,
    ::testing::Values(ScreenCase{"Laptop1005Files", QRect(0, 0, 1366, 768), 1000, 0, 14},
                      ScreenCase{"Laptop228CharacterNames", QRect(0, 0, 1366, 768), 40, 20, 228},
                      ScreenCase{"LaptopWithAPanel", QRect(0, 27, 1366, 741), 1000, 300, 60},
                      ScreenCase{"FullHd1005Files", QRect(0, 0, 1920, 1080), 1000, 0, 14},
                      ScreenCase{"FullHdLongNames", QRect(0, 0, 1920, 1080), 1000, 300, 228},
                      ScreenCase{"FullHdShortSet", QRect(0, 0, 1920, 1080), 4, 1, 14},
                      ScreenCase{"Tall", QRect(0, 0, 1600, 1000), 1005, 0, 14}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
