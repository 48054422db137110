#include "differential/UserSession.h"

#include "support/UserPick.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// Where the session finds what it uses: the calculator's controls by their accessible names, the
// commands by their captions in the File menu (mnemonics aside). All of it is on the screen or
// read to the user; none of it is a name in the code.
constexpr std::array kSliders{"Video bitrate", "Length", "File size"};
constexpr std::array kLocks{"Lock video bitrate", "Lock length", "Lock file size"};
constexpr std::array kAudioLists{"Audio streams", "Audio format",
                                 "Audio bitrate per stream in kbps"};
constexpr std::array kOptionLists{"Video bitrate limits", "Max length (hours)", "Max File size",
                                  "Frames per second"};
constexpr const char* kOptionsOk = "Close the options";
constexpr const char* kVideoField = "Video bitrate in Mbps";
constexpr const char* kVideoArrows = "Step the video bitrate";
constexpr const char* kSizeField = "File size in MB";
constexpr const char* kSizeArrows = "Step the file size";
constexpr const char* kUpArrow = "Up";
constexpr const char* kDownArrow = "Down";
constexpr const char* kTime = "Length as hours, minutes, seconds";
constexpr const char* kCopy = "Copy to Clipboard";
constexpr const char* kFileMenu = "File";
constexpr const char* kOptions = "Options";
constexpr const char* kSlim = "Slim";
constexpr const char* kStayOnTop = "Stay On Top";
constexpr const char* kExit = "Exit";

// Removes every ampersand, so "&File" and "File" compare equal wherever the mnemonic sits.
QString Caption(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Collects all matches at any depth below `within` instead of stopping at the first, so that
// callers can tell a missing control from an ambiguous one. The name must match exactly, and
// hidden widgets count too.
template <class Widget>
std::vector<Widget*> Named(QObject* within, const QString& accessibleName)
{
    std::vector<Widget*> found;
    for (Widget* widget : within->findChildren<Widget*>()) {
        if (widget->accessibleName() == accessibleName) found.push_back(widget);
    }
    return found;
}

// Accepts null, so the result of FileCommand can be passed in unchecked.
bool Offered(const QAction* command)
{
    return command && command->isVisible() && command->isEnabled();
}

// Where the knob of `slider` is drawn now.
QRect Knob(const QSlider& slider)
{
    // QSlider's own initStyleOption is protected, so the option is filled here from the public
    // getters. The style computes the knob's place from these values; a field left out could put
    // the rectangle somewhere other than where the knob is painted.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    if (slider.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // True means that the values grow towards the left or the top. A plain horizontal slider in a
    // left-to-right layout gives false, a plain vertical one gives true because its maximum is at
    // the top.
    option.upsideDown = slider.orientation() == Qt::Horizontal
                            ? slider.invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider.invertedAppearance();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                          &slider);
}

QString mbpsText(int steps)
{
    return QStringLiteral("%1.%2").arg(steps / 10000).arg(steps % 10000, 4, 10, QLatin1Char('0'));
}

// Draws the length first, from 1 to `longest`, then one position for each character, so the result
// is never empty. `from` must hold at least one character.
QString RandomCharacters(SoakRandom& r, const QString& from, int longest)
{
    QString text;
    for (int n = r.Between(1, longest); n > 0; --n)
        text += from.at(r.Between(0, int(from.size()) - 1));
    return text;
}

}  // namespace

UserSession::UserSession(QWidget* mainWindow, SoakRandom& r) : mainWindow_(mainWindow), r_(r) {}

// Exactly one match counts as found. None or several give null and a line in broken_, since acting
// on an arbitrary one of two would hide the ambiguity. The search runs anew at each call, so no
// pointer is kept from one action to the next.
template <class Widget>
Widget* UserSession::Find(const char* accessibleName)
{
    const auto found = Named<Widget>(mainWindow_, QString::fromUtf8(accessibleName));
    if (found.size() == 1) return found.front();
    broken_ << QStringLiteral("%1 controls named \"%2\"").arg(found.size()).arg(accessibleName);
    return nullptr;
}

// Looks only at the direct entries of menus captioned File, not into submenus, and returns the
// first match whether or not it is enabled; callers check that with Offered. Without a menu bar
// the loop has nothing to visit and the command is noted as absent.
QAction* UserSession::FileCommand(const char* caption)
{
    auto* bar = mainWindow_->findChild<QMenuBar*>();
    for (QAction* menu : bar ? bar->actions() : QList<QAction*>()) {
        if (!menu->menu() || Caption(menu->text()) != QLatin1String(kFileMenu)) continue;
        for (QAction* command : menu->menu()->actions()) {
            if (Caption(command->text()) == QLatin1String(caption)) return command;
        }
    }
    broken_ << QStringLiteral("no command \"%1\" in the File menu").arg(caption);
    return nullptr;
}

// `control` is the pointer the caller has just tested: null reads as not found, anything else as
// disabled.
QString UserSession::Unreached(const QString& what, const QWidget* control) const
{
    return what +
           (control ? QStringLiteral(": disabled, not reached") : QStringLiteral(": not found"));
}

QString UserSession::Act()
{
    MakeActive();
    // The kinds of action with their cumulative shares, in percent.
    const std::array<std::pair<int, std::function<QString()>>, 14> kinds{
        {{14, [this] { return KeyOnSlider(); }},
         {26, [this] { return DragSlider(); }},
         {32, [this] { return Wheel(); }},
         {42, [this] { return ClickLock(); }},
         {52, [this] { return PickAudio(); }},
         {58, [this] { return Options(); }},
         {67, [this] { return EnterVideo(); }},
         {72, [this] { return ClickArrow(kVideoField, kVideoArrows); }},
         {80, [this] { return EnterSize(); }},
         {85, [this] { return ClickArrow(kSizeField, kSizeArrows); }},
         {93, [this] { return EditTime(); }},
         {96, [this] { return Copy(); }},
         {98, [this] { return Command(kSlim); }},
         {100, [this] { return Command(kStayOnTop); }}}};
    const int roll = r_.Between(1, 100);
    QString what = std::find_if(kinds.begin(), kinds.end(), [roll](const auto& kind) {
                       return roll <= kind.first;
                   })->second();
    // What an idle event loop would deliver now: layouts, pop-ups closing, deferred deletions.
    QCoreApplication::processEvents();
    return what;
}

// Picks one of three ways to close the window. An Exit command that is not offered leaves the
// window visible and so ends up in broken_ through the check below. The window object must outlive
// its closing, because its visibility is read afterwards.
QString UserSession::Close()
{
    MakeActive();
    QString what;
    switch (r_.Between(0, 2)) {
        case 0:
            what = Command(kExit);
            break;
        case 1:
            QTest::keyClick(mainWindow_, Qt::Key_Q, Qt::ControlModifier);
            what = QStringLiteral("key Ctrl+Q");
            break;
        default:
            mainWindow_->close();
            what = QStringLiteral("the close box");
            break;
    }
    if (mainWindow_->isVisible()) broken_ << QStringLiteral("the window stayed open after ") + what;
    return what;
}

// Popups and dialogs take the activation; the next input goes to the main window again.
void UserSession::MakeActive()
{
    if (QApplication::activeWindow() != mainWindow_) QApplication::setActiveWindow(mainWindow_);
}

// Where the keys typed for `control` go: to the control once the user has tabbed or clicked to
// it, or where the focus stayed (a field that refuses to be left after a rejected entry).
QWidget* UserSession::FocusFor(QWidget* control, bool byMouse)
{
    if (byMouse)
        QTest::mouseClick(control, Qt::LeftButton);
    else
        control->setFocus(Qt::TabFocusReason);
    // The focus is read back instead of assumed, because the request may have been refused. If
    // nothing has the focus, the control itself is returned, so callers get a usable target.
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : control;
}

// Tab goes to the focused widget, not to the field an action had in mind, since the focus may have
// stayed elsewhere. The main window takes the key when nothing is focused.
void UserSession::Leave()
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : mainWindow_, Qt::Key_Tab);
}

// Select all, erase, type.
void UserSession::TypeInto(QWidget* field, const QString& text)
{
    QWidget* target = FocusFor(field, true);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // Erasing is a key press of its own because an empty `text` types nothing: for "" the field
    // must still end up empty.
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, text);
}

QString UserSession::KeyOnSlider()
{
    const char* name = kSliders[r_.Between(0, int(kSliders.size()) - 1)];
    const auto [key, keyName] =
        r_.OneOf<std::pair<Qt::Key, const char*>>({{Qt::Key_Left, "Left"},
                                                   {Qt::Key_Right, "Right"},
                                                   {Qt::Key_Up, "Up"},
                                                   {Qt::Key_Down, "Down"},
                                                   {Qt::Key_PageUp, "PageUp"},
                                                   {Qt::Key_PageDown, "PageDown"},
                                                   {Qt::Key_Home, "Home"},
                                                   {Qt::Key_End, "End"}});
    const QString what = QStringLiteral("key %1 on the slider \"%2\"").arg(keyName, name);
    auto* slider = Find<QSlider>(name);
    if (!slider || !slider->isEnabled()) return Unreached(what, slider);
    // Focus comes as if by Tab, because a click on the slider could move the knob before the key
    // does.
    QWidget* target = FocusFor(slider, false);
    QTest::keyClick(target, key);
    return target == slider
               ? what
               : what + QStringLiteral(" (went to \"%1\")").arg(target->accessibleName());
}

// The knob taken with the mouse and let go at a point of the slider, or past one of its ends.
QString UserSession::DragSlider()
{
    const char* name = kSliders[r_.Between(0, int(kSliders.size()) - 1)];
    // Of the seven values, 0 and 1 drag past an end and the other five use `permille`, which is
    // drawn in either case.
    const int end = r_.Between(0, 6);
    const int permille = r_.Between(0, 1000);
    QString what = QStringLiteral("drag the knob of \"%1\" ").arg(name);
    what += end == 0   ? QStringLiteral("past the left end")
            : end == 1 ? QStringLiteral("past the right end")
                       : QStringLiteral("to %1/1000 of its width").arg(permille);
    auto* slider = Find<QSlider>(name);
    if (!slider || !slider->isEnabled()) return Unreached(what, slider);
    // The press must land on the knob, as one beside it would be a click on the groove. Its centre
    // is therefore taken from the style at the slider's present value.
    const QPoint from = Knob(*slider).center();
    // On a slider 200 pixels wide, 500 permille gives x = 100, and the two ends give -20 and 220.
    // The height stays that of the knob, so the drag is purely horizontal.
    const int x = end == 0   ? -20
                  : end == 1 ? slider->width() + 20
                             : slider->width() * permille / 1000;
    const QPoint to(x, from.y());
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, (from + to) / 2);
    QTest::mouseMove(slider, to);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    return what;
}

// One notch of the wheel over a slider, an audio list or the time field.
QString UserSession::Wheel()
{
    const int which = r_.Between(0, 6);
    const bool up = r_.Percent(50);
    QWidget* target = nullptr;
    const char* name = nullptr;
    if (which < 3) {
        name = kSliders[which];
        target = Find<QSlider>(name);
    } else if (which < 6) {
        name = kAudioLists[which - 3];
        target = Find<QComboBox>(name);
    } else {
        name = kTime;
        target = Find<QTimeEdit>(name);
    }
    QString what = QStringLiteral("wheel %1 over \"%2\"").arg(up ? "up" : "down", name);
    if (!target || !target->isEnabled()) return Unreached(what, target);
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return what;
}

QString UserSession::ClickLock()
{
    const char* name = kLocks[r_.Between(0, int(kLocks.size()) - 1)];
    QString what = QStringLiteral("click \"%1\"").arg(name);
    auto* button = Find<QAbstractButton>(name);
    if (!button || !button->isEnabled()) return Unreached(what, button);
    QTest::mouseClick(button, Qt::LeftButton);
    return what;
}

QString UserSession::PickAudio()
{
    const char* name = kAudioLists[r_.Between(0, int(kAudioLists.size()) - 1)];
    const int item = r_.Between(0, 99);
    auto* list = Find<QComboBox>(name);
    const int index = list && list->count() > 0 ? item % list->count() : item;
    QString what = QStringLiteral("pick item %1 of \"%2\"").arg(index).arg(name);
    if (!list || !list->isEnabled()) return Unreached(what, list);
    list->setFocus(Qt::MouseFocusReason);
    PickInDropDown(list, index);
    return what;
}

// File > Options, a pick or two, OK.
QString UserSession::Options()
{
    std::array<std::pair<const char*, int>, 2> picks{};
    const int count = r_.Between(1, int(picks.size()));
    // Both picks are drawn even if `count` is 1, which keeps the action at five draws. The two may
    // name the same list, and then the later pick is made on top of the earlier.
    for (auto& [name, item] : picks) {
        name = kOptionLists[r_.Between(0, int(kOptionLists.size()) - 1)];
        item = r_.Between(0, 99);
    }
    QAction* command = FileCommand(kOptions);
    if (!Offered(command)) return QStringLiteral("File > Options: not offered");
    // The call has to return with the options open, since the picks below run after it. The lists
    // are searched for under the main window, so the options must be among its descendants.
    command->trigger();
    QStringList done;
    for (int n = 0; n < count; ++n) {
        const auto [name, item] = picks[n];
        auto* list = Find<QComboBox>(name);
        const int index = list && list->count() > 0 ? item % list->count() : item;
        const QString what = QStringLiteral("pick item %1 of \"%2\"").arg(index).arg(name);
        // A list that cannot be used is written down and passed over; the remaining pick and the
        // closing click still follow.
        if (!list || !list->isEnabled()) {
            done << Unreached(what, list);
            continue;
        }
        list->setFocus(Qt::MouseFocusReason);
        PickInDropDown(list, index);
        done << what;
    }
    auto* ok = Find<QAbstractButton>(kOptionsOk);
    if (ok) QTest::mouseClick(ok, Qt::LeftButton);
    return QStringLiteral("File > Options, %1, OK").arg(done.join(QStringLiteral(", ")));
}

QString UserSession::EnterVideo()
{
    QString text;
    switch (r_.Between(0, 3)) {
        case 0:
            text = QString::fromLatin1(
                r_.OneOf<const char*>({"2.5000", "9.9999", "0.0001", "2.5", "", "1.2.3"}));
            break;
        case 1:
        case 2:
            text = mbpsText(r_.Between(0, 99999));
            break;
        default:
            text = RandomCharacters(r_, QStringLiteral("0123456789."), 7);
            break;
    }
    return Enter(kVideoField, text);
}

QString UserSession::EnterSize()
{
    QString text;
    // Split like the video entries: fixed texts, whole numbers from 0 to 10000 in two cases of
    // four, and random characters. The letter e, the comma and the minus sign let exponents,
    // separators and signs turn up in odd places.
    switch (r_.Between(0, 3)) {
        case 0:
            text =
                QString::fromLatin1(r_.OneOf<const char*>({"", "0", "9999", "1e3", "-5", "4.5"}));
            break;
        case 1:
        case 2:
            text = QString::number(r_.Between(0, 10000));
            break;
        default:
            text = RandomCharacters(r_, QStringLiteral("0123456789e,.-"), 5);
            break;
    }
    return Enter(kSizeField, text);
}

QString UserSession::Enter(const char* fieldName, const QString& text)
{
    QString what = QStringLiteral("type \"%1\" into \"%2\", Tab").arg(text, fieldName);
    auto* field = Find<QLineEdit>(fieldName);
    if (!field || !field->isEnabled()) return Unreached(what, field);
    TypeInto(field, text);
    Leave();
    return what;
}

// A step up or down: a click on an arrow, or the arrow key in the field. Now and then a number
// is typed into the field first (the step starts from it) and the field is left afterwards.
QString UserSession::ClickArrow(const char* fieldName, const char* arrowsName)
{
    const bool up = r_.Percent(50);
    const bool byKey = r_.Percent(30);
    const bool typeFirst = r_.Percent(20);
    // Drawn whether or not it is typed, so that `typeFirst` does not shift the draws of later
    // actions.
    const QString typed = QString::number(r_.Between(0, 10000));
    QString what = typeFirst ? QStringLiteral("type \"%1\", then ").arg(typed) : QString();
    what +=
        byKey ? QStringLiteral("key %1 in \"%2\"").arg(up ? "Up" : "Down", fieldName)
              : QStringLiteral("click the %1 arrow of \"%2\"").arg(up ? "up" : "down", arrowsName);
    auto* field = Find<QLineEdit>(fieldName);
    auto* arrows = Find<QWidget>(arrowsName);
    // Both the field and its arrows must exist, even if this step needs only one of them. Whether
    // they are enabled is checked later, just for the one in use: a click on an arrow without
    // typing does not ask about the field.
    if (!field || !arrows) return Unreached(what, nullptr);
    if (typeFirst) {
        if (!field->isEnabled()) return Unreached(what, field);
        TypeInto(field, typed);
    }
    if (byKey) {
        if (!field->isEnabled()) return Unreached(what, field);
        // After typing, the field is entered without a second click; otherwise it is clicked
        // first. The key goes to whatever widget has the focus then.
        QTest::keyClick(FocusFor(field, !typeFirst), up ? Qt::Key_Up : Qt::Key_Down);
    } else {
        // Searched for inside `arrowsName` only, because the buttons of both pairs are called "Up"
        // and "Down" and a search of the whole window would find more than one.
        const auto arrow =
            Named<QAbstractButton>(arrows, QString::fromLatin1(up ? kUpArrow : kDownArrow));
        if (arrow.size() != 1) {
            broken_ << QStringLiteral("%1 %2 arrows in \"%3\"")
                           .arg(arrow.size())
                           .arg(up ? "up" : "down", arrowsName);
            return Unreached(what, nullptr);
        }
        if (!arrow.front()->isEnabled()) return Unreached(what, arrow.front());
        QTest::mouseClick(arrow.front(), Qt::LeftButton);
    }
    if (typeFirst) Leave();
    return typeFirst ? what + QStringLiteral(", Tab") : what;
}

// A click into the time field, one of its parts chosen, then arrow keys or digits, then Tab.
QString UserSession::EditTime()
{
    const auto [section, sectionName] = r_.OneOf<std::pair<QDateTimeEdit::Section, const char*>>(
        {{QDateTimeEdit::HourSection, "hours"},
         {QDateTimeEdit::MinuteSection, "minutes"},
         {QDateTimeEdit::SecondSection, "seconds"}});
    const bool typing = r_.Percent(35);
    std::array<bool, 3> ups{};
    // All three directions are drawn although only the first `keys` are pressed: up, down, up with
    // `keys` at 2 presses Up and then Down. The digits below are likewise drawn even when arrow
    // keys are used.
    for (bool& up : ups) up = r_.Percent(50);
    const int keys = r_.Between(1, int(ups.size()));
    const QString digits = RandomCharacters(r_, QStringLiteral("0123456789"), 2);

    QString what = QStringLiteral("in the %1 of \"%2\", ").arg(sectionName, kTime);
    if (typing) {
        what += QStringLiteral("type \"%1\"").arg(digits);
    } else {
        QStringList names;
        for (int n = 0; n < keys; ++n)
            names << (ups[n] ? QStringLiteral("Up") : QStringLiteral("Down"));
        what += QStringLiteral("keys ") + names.join(QLatin1Char(' '));
    }
    what += QStringLiteral(", Tab");
    auto* picker = Find<QTimeEdit>(kTime);
    if (!picker || !picker->isEnabled()) return Unreached(what, picker);
    QWidget* target = FocusFor(picker, true);
    // The click has already put the cursor into some part of the field, so the wanted part is
    // chosen after it. If the focus stayed on another widget, the part is left alone and the keys
    // go to that widget, as the returned text says.
    if (target == picker) picker->setCurrentSection(section);
    if (typing) {
        QTest::keyClicks(target, digits);
    } else {
        for (int n = 0; n < keys; ++n) QTest::keyClick(target, ups[n] ? Qt::Key_Up : Qt::Key_Down);
    }
    Leave();
    return target == picker
               ? what
               : what + QStringLiteral(" (went to \"%1\")").arg(target->accessibleName());
}

QString UserSession::Copy()
{
    QString what = QStringLiteral("click \"%1\"").arg(kCopy);
    auto* button = Find<QAbstractButton>(kCopy);
    if (!button || !button->isEnabled()) return Unreached(what, button);
    QTest::mouseClick(button, Qt::LeftButton);
    return what;
}

QString UserSession::Command(const char* caption)
{
    QString what = QStringLiteral("File > %1").arg(caption);
    QAction* command = FileCommand(caption);
    if (!Offered(command)) return what + QStringLiteral(": not offered");
    command->trigger();
    return what;
}
