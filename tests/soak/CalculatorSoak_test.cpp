// Thousands of random user actions on the real calculator, from a fixed seed, with the
// calculator's invariants checked after every one of them.
//
// VELT_SOAK_SEED=<number> replays another sequence, VELT_SOAK_ACTIONS=<number> runs a longer or
// shorter one. A failure names the seed, the action and the actions before it.
#include "soak/CalculatorInvariants.h"
#include "soak/HandlerTally.h"
#include "soak/SoakRandom.h"
#include "support/CalculatorControls.h"
#include "support/CalculatorPanelFields.h"
#include "support/DisplaysUpToDate.h"
#include "support/ErrorRecorder.h"
#include "support/UserPick.h"

#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <memory>

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultActions = 6000;
constexpr int kHistory = 20;

// Slider change events one single user input may run (direct runs of a section handler are not
// counted, see HandlerTally). A move runs at most three: the moved slider's, the locked slider's
// when the recalculation moves it, and under a pull-back the moved slider's write (the locked
// handler the pull-back starts is a direct run). A time picked at an end of the range runs the
// length handler once more directly, and a limit pick or the PCM format recalculates once more
// after its clamping write: either may move the locked slider once more. Four is the most any
// input can run; one more means a chain that feeds itself.
constexpr int kHandlerRunBound = 4;
// A start writes the three positions and the limits lock-free (at most two moves per slider),
// then under the lock runs the audio handler (a PCM maximum with its chain and the locked
// slider once more: four) and the three section handlers (the locked slider and a pull-back's
// write each: six).
constexpr int kRestartRunBound = 16;

enum class Kind {
    Restart,
    Key,
    Drag,
    Lock,
    Audio,
    Options,
    VideoEntry,
    VideoArrow,
    Time,
    SizeEntry,
    SizeArrow,
    Copy
};
constexpr std::array kKindNames{"restart",    "slider key",      "slider drag",     "lock click",
                                "audio pick", "options pick",    "video entry",     "video arrow",
                                "time edit",  "file-size entry", "file-size arrow", "copy"};

class CalculatorSoak : public ::testing::Test {
  protected:
    CalculatorSoak()
    {
        m_layout = new QStackedLayout(&m_host);
        m_layout->setStackingMode(QStackedLayout::StackAll);
        m_host.resize(350, 200);
        m_host.show();
        QApplication::setActiveWindow(&m_host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_host));
    }

    ~CalculatorSoak() override { m_tally.reset(); }

    // A new calculator window, set up as the program sets one up: every quantity 1.0, the saved
    // state restored, every section handler run once.
    void Restart(const VeltSettings& settings)
    {
        m_tally.reset();
        m_velt = std::make_unique<CalculatorPanel>();
        CalculatorPanel& v = *m_velt;
        CalculatorPanelFields::make(v);
        m_ui = std::make_unique<CalculatorControls>(v);
        m_layout->addWidget(v.mainPanel());
        m_layout->addWidget(v.optionsPanel());
        v.optionsPanel()->hide();
        m_tally = std::make_unique<HandlerTally>(v.calculator());
        v.calculator().setTotalBitrate(1.0);
        v.calculator().setAudioBitrate(1.0);
        v.calculator().setVideoBitrate(1.0);
        v.calculator().setLength(1.0);
        v.calculator().setFileSize(1.0);
        v.calculator().applySettings(settings);
        BringDisplaysUpToDate(v.calculator());
        m_chosenLock = settings.lockButton;
        // The layout shows the new panels from the event loop.
        QCoreApplication::processEvents();
    }

    // Mostly what the options panel offers, now and then what only a hand-edited file holds.
    static VeltSettings RandomSettings(SoakRandom& r)
    {
        const auto odd = [&r] { return r.Percent(8); };
        VeltSettings s;
        s.audioStreams = odd() ? r.OneOf({-1, 10, 12}) : r.Between(0, 9);
        s.audioFormat = odd() ? r.OneOf({-1, 2}) : r.Between(0, 1);
        s.audioBitrate = odd() ? r.OneOf({-1, 10, 99}) : r.Between(0, 9);
        s.videoBitrate = odd() ? r.OneOf({-5, 120000}) : r.Between(0, 99999);
        s.videoMax = odd() ? r.OneOf({0, 3, -1}) : r.Between(1, 2);
        s.length = odd() ? r.OneOf({0, 50000}) : r.Between(1, 32400);
        s.lengthMax = odd() ? r.OneOf({-5, 0, 1, 500, 3599, 5000, 36000, 40000, 90000})
                            : 3600 * r.Between(1, 9);
        s.fps = odd() ? r.OneOf({60, 0, -5, 1000}) : r.OneOf({15, 24, 25, 29, 30});
        s.fileSize = odd() ? r.OneOf({0, 40000}) : r.Between(1, 9216);
        s.fileSizeMax =
            odd() ? r.OneOf({-1, 0, 1, 500, 1023, 10240, 32767, 40000}) : 1024 * r.Between(1, 9);
        s.lockButton = odd() ? r.OneOf({-1, 4}) : r.Between(0, 3);
        return s;
    }

    static QString Describe(const VeltSettings& s)
    {
        return QStringLiteral(
                   "streams %1 format %2 bitrate %3 video %4 V-MAX %5 length %6 L-MAX %7 "
                   "FPS %8 size %9 S-MAX %10 lock %11")
            .arg(s.audioStreams)
            .arg(s.audioFormat)
            .arg(s.audioBitrate)
            .arg(s.videoBitrate)
            .arg(s.videoMax)
            .arg(s.length)
            .arg(s.lengthMax)
            .arg(s.fps)
            .arg(s.fileSize)
            .arg(s.fileSizeMax)
            .arg(s.lockButton);
    }

    // One random user action; returns what it did, in words enough to replay it.
    QString Act(SoakRandom& r, Kind& kind)
    {
        const int roll = r.Between(1, 100);
        if (roll <= 1) {
            kind = Kind::Restart;
            const VeltSettings s = RandomSettings(r);
            Restart(s);
            return QStringLiteral("restart with ") + Describe(s);
        }
        // Cumulative shares of the other kinds, in percent.
        constexpr std::array<std::pair<int, Kind>, 11> shares{{{20, Kind::Key},
                                                               {35, Kind::Drag},
                                                               {45, Kind::Lock},
                                                               {56, Kind::Audio},
                                                               {63, Kind::Options},
                                                               {73, Kind::VideoEntry},
                                                               {77, Kind::VideoArrow},
                                                               {85, Kind::Time},
                                                               {92, Kind::SizeEntry},
                                                               {98, Kind::SizeArrow},
                                                               {100, Kind::Copy}}};
        kind = std::find_if(shares.begin(), shares.end(), [roll](const auto& share) {
                   return roll <= share.first;
               })->second;
        switch (kind) {
            case Kind::Key:
                return KeyOnSlider(r);
            case Kind::Drag:
                return Drag(r);
            case Kind::Lock:
                return ClickLock(r);
            case Kind::Audio:
                return PickAudio(r);
            case Kind::Options:
                return PickOption(r);
            case Kind::VideoEntry:
                return EnterVideo(r);
            case Kind::VideoArrow:
                return ClickArrow(r, m_ui->videoField->upDown());
            case Kind::Time:
                return EditTime(r);
            case Kind::SizeEntry:
                return EnterSize(r);
            case Kind::SizeArrow:
                return ClickArrow(r, m_ui->fileSizeField->upDown());
            default:
                return Copy();
        }
    }

    // Gives `widget` the focus as the user would; returns where the focus went, which is
    // elsewhere while the video field holds on to it after a rejected entry.
    QWidget* Focus(QWidget* widget, Qt::FocusReason reason)
    {
        widget->setFocus(reason);
        EndInput();
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : widget;
    }

    void EndInput() { m_tally->EndInput(); }

    // Pressing takes the focus (and may leave a field), releasing clicks: two inputs.
    void Click(QWidget* widget)
    {
        QTest::mousePress(widget, Qt::LeftButton);
        EndInput();
        QTest::mouseRelease(widget, Qt::LeftButton);
        EndInput();
    }

    void Leave()
    {
        m_ui->lengthLock->setFocus(Qt::TabFocusReason);
        EndInput();
    }

    Slider* AnySlider(SoakRandom& r)
    {
        return r.OneOf({m_ui->videoSlider, m_ui->lengthSlider, m_ui->fileSizeSlider});
    }

    // The user tabs to the slider and presses a key. A video field that refuses to let go
    // (after a rejected entry) keeps the focus, and the key goes there instead.
    QString KeyOnSlider(SoakRandom& r)
    {
        Slider* slider = AnySlider(r);
        const auto [key, name] =
            r.OneOf<std::pair<Qt::Key, const char*>>({{Qt::Key_Left, "Left"},
                                                      {Qt::Key_Right, "Right"},
                                                      {Qt::Key_PageUp, "PageUp"},
                                                      {Qt::Key_PageDown, "PageDown"},
                                                      {Qt::Key_Home, "Home"},
                                                      {Qt::Key_End, "End"}});
        const QString what =
            QStringLiteral("key %1 on %2").arg(QLatin1String(name), slider->objectName());
        if (!slider->isEnabled()) return what + QStringLiteral(": disabled, not reached");
        QWidget* focused = Focus(slider, Qt::TabFocusReason);
        QTest::keyClick(focused, key);
        EndInput();
        return focused == slider
                   ? what
                   : what + QStringLiteral(" (went to %1)").arg(focused->objectName());
    }

    // A drag of the knob; pressing it takes the focus first.
    QString Drag(SoakRandom& r)
    {
        Slider* slider = AnySlider(r);
        const int to = r.Percent(25) ? r.OneOf({slider->minimum(), slider->maximum()})
                                     : r.Between(slider->minimum(), slider->maximum());
        QString what = QStringLiteral("drag %1 to %2").arg(slider->objectName()).arg(to);
        if (!slider->isEnabled()) return what + QStringLiteral(": disabled, not moved");
        Focus(slider, Qt::MouseFocusReason);
        slider->QSlider::setValue(to);
        EndInput();
        return what;
    }

    QString ClickLock(SoakRandom& r)
    {
        QPushButton* button = r.OneOf({m_ui->videoLock, m_ui->lengthLock, m_ui->fileSizeLock});
        const int tag = m_ui->sectionLockedBy(button);
        Click(button);
        m_chosenLock = tag == m_chosenLock ? Calculator::NoSection : tag;
        return QStringLiteral("click %1").arg(button->objectName());
    }

    QString Pick(DropDownList* list, int index)
    {
        QString what = QStringLiteral("pick %1 in %2").arg(index).arg(list->objectName());
        if (!list->isEnabled()) return what + QStringLiteral(": disabled, not picked");
        Focus(list, Qt::MouseFocusReason);
        ReportPick(list, index);
        EndInput();
        return what;
    }

    QString PickAudio(SoakRandom& r)
    {
        DropDownList* list =
            r.OneOf({m_ui->audioStreamsList, m_ui->audioFormatList, m_ui->audioBitrateList});
        return Pick(list, r.Between(0, list->count() - 1));
    }

    // The Options command, one pick, then OK.
    QString PickOption(SoakRandom& r)
    {
        CalculatorPanel& v = *m_velt;
        DropDownList* list = r.OneOf(
            {m_ui->videoMaxList, m_ui->lengthMaxList, m_ui->fileSizeMaxList, m_ui->fpsList});
        v.showOptions();
        const QString what = Pick(list, r.Between(0, list->count() - 1));
        Click(m_ui->okButton);
        return QStringLiteral("options: ") + what + QStringLiteral(", OK");
    }

    // Select all, erase, type: into the field, or where the focus went instead.
    void TypeInto(QLineEdit* field, const QString& text)
    {
        QWidget* focused = Focus(field, Qt::MouseFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(focused)) edit->selectAll();
        QTest::keyClick(focused, Qt::Key_Backspace);
        QTest::keyClicks(focused, text);
        EndInput();
    }

    void EnterAndLeave(QLineEdit* field, const QString& text)
    {
        TypeInto(field, text);
        Leave();
    }

    static QString RandomCharacters(SoakRandom& r, const QString& from, int longest)
    {
        QString text;
        for (int n = r.Between(1, longest); n > 0; --n)
            text += from.at(r.Between(0, int(from.size()) - 1));
        return text;
    }

    QString EnterVideo(SoakRandom& r)
    {
        QString text;
        switch (r.Between(0, 3)) {
            case 0:
                text = r.OneOf<const char*>({"2.5000", "9.9999", "0.0001", "2.5", "", "1.2.3"});
                break;
            case 1:
            case 2:
                text = soak::mbpsText(r.Between(0, 99999));
                break;
            default:
                text = RandomCharacters(r, QStringLiteral("0123456789."), 7);
                break;
        }
        EnterAndLeave(m_ui->videoField, text);
        return QStringLiteral("type \"%1\" into videoBitrateField, leave").arg(text);
    }

    QString EnterSize(SoakRandom& r)
    {
        QString text;
        switch (r.Between(0, 3)) {
            case 0:
                text = r.OneOf<const char*>({"", "0", "9999", "1e3", "-5", "4.5"});
                break;
            case 1:
            case 2:
                text = QString::number(r.Between(0, 10000));
                break;
            default:
                text = RandomCharacters(r, QStringLiteral("0123456789e,.-"), 5);
                break;
        }
        EnterAndLeave(m_ui->fileSizeField, text);
        return QStringLiteral("type \"%1\" into fileSizeField, leave").arg(text);
    }

    // A click on one arrow: through the up-down itself or with the mouse on the arrow button.
    // Now and then a number is typed into the field first (the arrows start from it) and the
    // field is left afterwards.
    QString ClickArrow(SoakRandom& r, UpDown* arrows)
    {
        const bool up = r.Percent(50);
        QString what;
        QLineEdit* field = arrows->associate();
        const bool typeFirst = field && r.Percent(20);
        if (typeFirst) {
            const QString typed = QString::number(r.Between(0, 10000));
            TypeInto(field, typed);
            what = QStringLiteral("type \"%1\", then ").arg(typed);
        }
        if (r.Percent(50)) {
            // What the arrow button's click runs, guarded as that click is.
            runGuarded([&] { arrows->click(up ? UpDown::Button::Next : UpDown::Button::Prev); });
            EndInput();
            what += QStringLiteral("UD->click(%1)").arg(up ? "Next" : "Prev");
        } else {
            QWidget* arrow = arrows->childAt(arrows->width() / 2, up ? 3 : arrows->height() - 3);
            if (arrow)
                Click(arrow);
            else
                m_actionBroken
                    << QStringLiteral("no arrow under the mouse on %1").arg(arrows->objectName());
            what += QStringLiteral("mouse on the %1 arrow").arg(up ? "up" : "down");
        }
        if (typeFirst) Leave();
        return what + QStringLiteral(" of %1").arg(arrows->objectName());
    }

    QString EditTime(SoakRandom& r)
    {
        TimePicker* picker = m_ui->lengthTime;
        const int max = m_ui->lengthSlider->maximum();
        if (r.Percent(60)) {
            int seconds = 0;
            switch (r.Between(0, 3)) {
                case 0:
                    seconds = 0;
                    break;
                case 1:
                    seconds = std::min(max + r.Between(1, 7200), soak::kSecondsPerDay - 1);
                    break;
                case 2:
                    seconds = r.Between(0, std::clamp(max, 0, soak::kSecondsPerDay - 1));
                    break;
                default:
                    seconds = r.Between(0, soak::kSecondsPerDay - 1);
                    break;
            }
            const QTime time = QTime(0, 0).addSecs(seconds);
            QString what = QStringLiteral("set lengthTimeEdit to %1")
                               .arg(time.toString(QStringLiteral("HH:mm:ss")));
            if (!picker->isEnabled()) return what + QStringLiteral(": disabled, not edited");
            Focus(picker, Qt::MouseFocusReason);
            picker->QTimeEdit::setTime(time);
            EndInput();
            return what;
        }
        const auto [section, sectionName] = r.OneOf<std::pair<QDateTimeEdit::Section, const char*>>(
            {{QDateTimeEdit::HourSection, "hours"},
             {QDateTimeEdit::MinuteSection, "minutes"},
             {QDateTimeEdit::SecondSection, "seconds"}});
        const bool up = r.Percent(50);
        const QString what = QStringLiteral("key %1 on the %2 of lengthTimeEdit")
                                 .arg(up ? "Up" : "Down", sectionName);
        if (!picker->isEnabled()) return what + QStringLiteral(": disabled, not edited");
        QWidget* focused = Focus(picker, Qt::TabFocusReason);
        if (focused == picker) picker->setCurrentSection(section);
        QTest::keyClick(focused, up ? Qt::Key_Up : Qt::Key_Down);
        EndInput();
        return focused == picker
                   ? what
                   : what + QStringLiteral(" (went to %1)").arg(focused->objectName());
    }

    QString Copy()
    {
        QGuiApplication::clipboard()->clear();
        Click(m_ui->copyButton);
        const QString copied = QGuiApplication::clipboard()->text();
        if (copied != m_ui->videoField->text())
            m_actionBroken << QStringLiteral("copied \"%1\" from the field \"%2\"")
                                  .arg(copied, m_ui->videoField->text());
        return QStringLiteral("click copyButton");
    }

    ErrorRecorder m_errors;
    QWidget m_host;
    QStackedLayout* m_layout = nullptr;
    std::unique_ptr<CalculatorPanel> m_velt;
    std::unique_ptr<CalculatorControls> m_ui;
    std::unique_ptr<HandlerTally> m_tally;
    int m_chosenLock = Calculator::NoSection;
    QStringList m_actionBroken;
};

struct Stats {
    int actions = 0;
    int mostRuns = 0;
};

TEST_F(CalculatorSoak, RandomUserActionsKeepEverySectionConsistent)
{
    const std::uint64_t seed = NumberFromEnvironment("VELT_SOAK_SEED", kDefaultSeed);
    const auto actions =
        static_cast<int>(NumberFromEnvironment("VELT_SOAK_ACTIONS", kDefaultActions));
    SoakRandom r(seed);
    std::deque<QString> history;
    std::array<Stats, kKindNames.size()> stats{};
    int allowedFailures = 0;
    QElapsedTimer clock;
    clock.start();

    for (int n = 0; n <= actions; ++n) {
        m_errors.Clear();
        m_actionBroken.clear();
        Kind kind = Kind::Restart;
        QString done;
        if (n == 0) {
            const VeltSettings s = RandomSettings(r);
            Restart(s);
            done = QStringLiteral("start with ") + Describe(s);
        } else {
            m_tally->Reset();
            done = Act(r, kind);
        }
        history.push_back(QStringLiteral("#%1 %2").arg(n).arg(done));
        if (history.size() > kHistory) history.pop_front();

        QStringList broken = m_actionBroken + soak::CheckCalculator(*m_velt, m_chosenLock);
        for (const QString& message : m_errors.Messages()) {
            if (soak::FailureAllowed(*m_velt, message))
                ++allowedFailures;
            else
                broken << QStringLiteral("unexpected failure reported: ") + message;
        }
        const int bound = kind == Kind::Restart ? kRestartRunBound : kHandlerRunBound;
        if (m_tally->MostForOneInput() > bound)
            broken << QStringLiteral("%1 slider handler runs for one input (bound %2)")
                          .arg(m_tally->MostForOneInput())
                          .arg(bound);

        Stats& s = stats[static_cast<std::size_t>(kind)];
        ++s.actions;
        s.mostRuns = std::max(s.mostRuns, m_tally->MostForOneInput());

        if (!broken.isEmpty()) {
            QStringList report;
            report << QStringLiteral("VELT_SOAK_SEED=%1, action #%2:").arg(seed).arg(n);
            for (const QString& line : broken) report << QStringLiteral("  ") + line;
            report << QStringLiteral("state: ") + soak::DescribeState(*m_velt);
            report << QStringLiteral("the last actions:");
            for (const QString& line : history) report << QStringLiteral("  ") + line;
            FAIL() << report.join(QLatin1Char('\n')).toStdString();
        }
        // Let deferred deletions and repaints happen now and then, as an idle event loop would.
        if (n % 500 == 0) QCoreApplication::processEvents();
    }

    std::cout << "soak: seed " << seed << ", " << actions << " actions in " << clock.elapsed()
              << " ms, " << allowedFailures << " expected failures reported\n";
    for (std::size_t k = 0; k < stats.size(); ++k) {
        std::cout << "  " << kKindNames[k] << ": " << stats[k].actions << " actions, at most "
                  << stats[k].mostRuns << " handler runs\n";
    }
}

}  // namespace
