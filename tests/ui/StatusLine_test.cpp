// The status line, and the title strip that stands in for it in slim mode: a text too wide is
// cut at a word with "…", its key fact first, and the whole text is in the tooltip.
#include "support/ErrorRecorder.h"
#include "ui/controls/Look.h"
#include "ui/controls/StatusText.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StatusBar.h"
#include "ui/mainwindow/TitleStrip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const QString kLockHint =
    QStringLiteral("Lock the section to calculate with the \"?\"-button. Unlock with \"=\".");
const QString kLongName = QString(200, QLatin1Char('x')) + QStringLiteral(" part two.mkv");

struct FitCase {
    const char* name;
    QString text;
    int width;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class Fitted : public ::testing::TestWithParam<FitCase> {
  protected:
    const QFontMetrics metrics{formFont()};
};

// Cut or not, the line fits, and where it is cut it ends on a whole word of the text.
TEST_P(Fitted, FitsAndIsCutOnlyAfterAWholeWord)
{
    const FitCase& c = GetParam();
    const QString shown = fittedStatusText(c.text, metrics, c.width);
    EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
    if (metrics.horizontalAdvance(c.text) <= c.width) {
        EXPECT_EQ(shown, c.text);
        return;
    }
    ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    const QString head = shown.chopped(1);
    // The part shown before the cut is in the text, and a word of it ends right there.
    const qsizetype at =
        c.text.indexOf(QStringView(head).right(std::min<qsizetype>(head.size(), 8)));
    ASSERT_GE(at, 0) << shown.toStdString();
    const qsizetype end = at + std::min<qsizetype>(head.size(), 8);
    ASSERT_LT(end, c.text.size());
    EXPECT_FALSE(c.text.at(end).isLetterOrNumber()) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Fitted,
    ::testing::Values(
        FitCase{"LockHintInTheWindow", kLockHint, 340}, FitCase{"LockHintNarrow", kLockHint, 150},
        FitCase{"ShortTextFits", QStringLiteral("3 files, 1:17"), 340},
        FitCase{"SetWords",
                QStringLiteral("16 files, 10:50:01 — 4,449.0 MB, 99.3 % of the 4,482 MB set — "
                               "the longest length was raised to 11 hours (File ▸ Options ▸ Max "
                               "length); 2 files passed over"),
                340},
        FitCase{"OneFile",
                QStringLiteral("episode.mkv — 697.1 MB, 99.2 % of the 703 MB set — 44:59.98, "
                               "23.976 fps, 2 audio, 1 subtitle"),
                200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusText, ALongNameLeavesRoomForTheFactsAfterIt)
{
    const QFontMetrics metrics(formFont());
    const QString text = kLongName + QStringLiteral(" — 697.1 MB, 99.2 % of the 703 MB set");
    const QString shown = fittedStatusText(text, metrics, 340);
    EXPECT_LE(metrics.horizontalAdvance(shown), 340);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("xxx"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(" — 697.1 MB"))) << shown.toStdString();
    // The name is shortened in its middle: its end still shows.
    EXPECT_TRUE(shown.contains(QStringLiteral("two.mkv — "))) << shown.toStdString();
}

TEST(StatusText, AWordWiderThanTheLineIsShortenedInItsMiddle)
{
    const QFontMetrics metrics(formFont());
    const QString shown = fittedStatusText(QString(300, QLatin1Char('y')), metrics, 100);
    EXPECT_LE(metrics.horizontalAdvance(shown), 100);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
}

TEST(StatusText, TheTooltipHoldsTheWholeTextAboveTheDetail)
{
    EXPECT_EQ(wholeStatusToolTip(QStringLiteral("a & b"), {}), QStringLiteral("a & b"));
    EXPECT_EQ(wholeStatusToolTip(QStringLiteral("a & b"), QStringLiteral("line 1\nline 2")),
              QStringLiteral("a & b\n\nline 1\nline 2"));
    const QString rich = QStringLiteral(
        "<html><head><style>td { padding: 1px; }</style></head><body style=\"white-space:pre\">"
        "<table><tr><td>x</td></tr></table></body></html>");
    EXPECT_EQ(wholeStatusToolTip(QStringLiteral("a & <b>"), rich),
              QStringLiteral("<html><head><style>td { padding: 1px; }</style></head><body "
                             "style=\"white-space:pre\"><p style=\"white-space:normal\">a &amp; "
                             "&lt;b&gt;</p><table><tr><td>x</td></tr></table></body></html>"));
}

// --- In the window.

class StatusLineTest : public ::testing::Test {
  protected:
    StatusLineTest()
    {
        window->setWindowWidth(350);
        window->setWindowHeight(300);
        window->titleStrip()->setCaption(QStringLiteral("Bitrate Calculator"));
        window->statusLine()->setSimpleText(kLockHint);
        window->setSlim(false);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ~StatusLineTest() override { QToolTip::hideText(); }

    QLabel* Panel() const
    {
        return window->statusLine()->findChild<QLabel*>(QStringLiteral("statusText"));
    }

    // The tooltip a resting pointer brings up over `widget`.
    static QString ToolTipOver(QWidget* widget)
    {
        const QPoint at = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    ErrorRecorder errors;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(WindowSettings{});
};

TEST_F(StatusLineTest, AReportTooWideIsCutAtAWordAndWholeInTheTooltip)
{
    const QString text = QStringLiteral(
        "3 files, 1:17 — 12.0 MB, 48.0 % of the 25 MB set — the locked section's "
        "limit put the length at 9:15; the lock moved to the video bitrate");
    window->showReport(text, QStringLiteral("<html><body><p>rows</p></body></html>"));
    StatusBar* status = window->statusLine();
    EXPECT_EQ(status->simpleText(), text);
    const QString shown = status->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("3 files, 1:17 — 12.0 MB"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_LE(Panel()->fontMetrics().horizontalAdvance(shown), Panel()->width());
    EXPECT_EQ(Panel()->accessibleName(), text);
    const QString tip = ToolTipOver(Panel());
    EXPECT_TRUE(tip.contains(text.toHtmlEscaped())) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("<p>rows</p>"))) << tip.toStdString();
    // Nothing of it shows in the title strip while the status line is there.
    EXPECT_TRUE(window->titleStrip()->note().isEmpty());
}

TEST_F(StatusLineTest, ATextThatFitsShowsWholeWithTheDetailAlone)
{
    window->showReport(QStringLiteral("3 files, 1:17"), QStringLiteral("rows"));
    EXPECT_EQ(window->statusLine()->shownText(), QStringLiteral("3 files, 1:17"));
    EXPECT_EQ(ToolTipOver(Panel()), QStringLiteral("rows"));
}

TEST_F(StatusLineTest, SlimModeShowsTheReportInTheTitleStrip)
{
    const QString progress = QStringLiteral("Reading 37 of 120 files…");
    window->setSlim(true);
    window->showReport(progress, {});
    TitleStrip* strip = window->titleStrip();
    EXPECT_EQ(strip->note(), progress);
    // How much of the note shows depends on the faces a machine has (a Windows build's offscreen
    // platform falls back to one twice as wide): whatever they are, it is the note's beginning
    // cut after a whole word, and never wider than the strip beside its caption.
    const auto isWordCutOf = [](const QString& shown, const QString& whole) {
        if (shown == whole) return true;
        if (!shown.endsWith(QStringLiteral("…")) || shown.size() < 2) return false;
        const QString head = shown.chopped(1);
        if (whole.startsWith(head))
            return whole.size() > head.size() && !whole.at(head.size()).isLetterOrNumber();
        // Where not even the first word fits, it is shortened in its middle.
        return head.front() == whole.front() && head.contains(QStringLiteral("…"));
    };
    const QFontMetrics noteMetrics(formFont());
    const int room = strip->width() -
                     strip->fontMetrics().horizontalAdvance(QStringLiteral("Bitrate Calculator"));
    EXPECT_TRUE(isWordCutOf(strip->shownNote(), progress)) << strip->shownNote().toStdString();
    EXPECT_LE(noteMetrics.horizontalAdvance(strip->shownNote()), room);
    // With room to spare (the desktop's faces leave it), the note shows whole.
    if (noteMetrics.horizontalAdvance(progress) * 2 < room) {
        EXPECT_EQ(strip->shownNote(), progress);
    }
    const QString result =
        QStringLiteral("120 files, 45:00:00 — 4,449.0 MB, 99.3 % of the 4,482 MB set");
    window->showReport(result, QStringLiteral("<html><body><p>rows</p></body></html>"));
    EXPECT_NE(strip->shownNote(), result);
    EXPECT_TRUE(strip->shownNote().endsWith(QStringLiteral("…")));
    EXPECT_LE(noteMetrics.horizontalAdvance(strip->shownNote()), room);
    EXPECT_TRUE(strip->accessibleDescription().contains(result));
    const QString tip = ToolTipOver(strip);
    EXPECT_TRUE(tip.contains(result)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("<p>rows</p>"))) << tip.toStdString();

    // Back in normal mode the status line has it; the end of the report clears both.
    window->setSlim(false);
    EXPECT_TRUE(strip->note().isEmpty());
    EXPECT_EQ(window->statusLine()->simpleText(), result);
    window->setSlim(true);
    window->endReport(kLockHint);
    EXPECT_TRUE(strip->note().isEmpty());
    EXPECT_EQ(window->statusLine()->simpleText(), kLockHint);
    EXPECT_TRUE(window->statusLine()->toolTipText().isEmpty() ||
                window->statusLine()->toolTipText() == kLockHint);
}

}  // namespace
