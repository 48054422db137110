#include "ui/controls/TdpNumSpinEdit.h"

#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kDelete(127);

// Copy, cut, select all, undo and redo: keys that put no character into the field.
bool IsEditingShortcut(const QKeyEvent* event)
{
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll, QKeySequence::Undo,
          QKeySequence::Redo}) {
        if (event->matches(key)) return true;
    }
    return false;
}

// Focus that moves to a pop-up menu, the menu bar or another window and comes back is no
// entering or leaving of the editor.
bool MovesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

}  // namespace

TdpNumSpinEdit::TdpNumSpinEdit(QWidget* owner)
    : QLineEdit(owner),
      UD(new UpDown(owner)),
      Title(new Label({}, owner)),
      udAlive_(UD),
      titleAlive_(Title)
{
    UD->setObjectName(QStringLiteral("UD"));
    Title->setObjectName(QStringLiteral("Title"));
    resize(121, 21);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every character has to come through the key filter: no input-method composing, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    OnKeyPress = [this](QObject* sender, QChar& key) { NumKeyPress(sender, key); };
    OnEnter = [this](QObject* sender) { NumEnter(sender); };
    OnExit = [this](QObject* sender) { NumExit(sender); };
    connect(this, &QLineEdit::textChanged, this, &TdpNumSpinEdit::TextChanged);
    UD->setAssociate(this);
    UD->OnClick = [this](QObject* sender, UpDown::Button button) { UDClick(sender, button); };
    Title->setAutoFillBackground(false);
    Title->setBuddy(this);
}

TdpNumSpinEdit::~TdpNumSpinEdit()
{
    delete udAlive_.data();
    delete titleAlive_.data();
}

void TdpNumSpinEdit::setText(const QString& text)
{
    if (text == QLineEdit::text()) return;
    {
        const QScopedValueRollback assigning(assigning_, true);
        QLineEdit::setText(text);
    }
    Fire(OnChange, this);
}

void TdpNumSpinEdit::TextChanged()
{
    if (assigning_) return;
    RunGuarded([this] { Fire(OnChange, this); });
}

void TdpNumSpinEdit::NumKeyPress(QObject*, QChar& key)
{
    const bool numberCharacter = key == kBackspace || key == u',' || key == u'-' || key == u'.' ||
                                 (key >= u'0' && key <= u'9') || key == u'E' || key == u'e';
    const bool allowed = numberCharacter && (key != u',' || allowDecComma_) &&
                         (key != u'.' || allowDecPoint_) && (key != u'-' || allowNegValue_);
    const bool once = key == u',' || key == u'.' || key == u'-' || key == u'e' || key == u'E';
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!allowed || (once && text().contains(key)) || (key == u'-' && caret != 0)) {
        key = QChar();
    }
}

void TdpNumSpinEdit::NumEnter(QObject*)
{
    selectAll();
}

void TdpNumSpinEdit::NumExit(QObject*)
{
    if (text().isEmpty()) setText(QStringLiteral("0"));
}

void TdpNumSpinEdit::UDClick(QObject*, UpDown::Button)
{
    Fire(OnChange, nullptr);
}

void TdpNumSpinEdit::SetEditable(bool value)
{
    setReadOnly(!value);
    // setReadOnly switches input methods back on.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    UD->setEnabled(value);
}

void TdpNumSpinEdit::PlaceTitle()
{
    Title->setGeometry(x(), y() - Title->height(), width(), Title->height());
}

void TdpNumSpinEdit::DetachUpDown()
{
    UD->setAssociate(nullptr);
    UD->setGeometry(x() + width(), y(), UpDown::kWidth, height());
}

void TdpNumSpinEdit::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        // The clipboard keys work as in any text field; what they paste is typed, filter and all.
        if (event->matches(QKeySequence::Paste)) {
            PasteTyped(QClipboard::Clipboard);
            return;
        }
        if (IsEditingShortcut(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QString typed = event->text();
        if (typed.isEmpty() || event->key() == Qt::Key_Delete || typed == kDelete) {
            // Delete, the cursor keys, Home, End: no character, nothing to filter.
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (typed.size() == 1) {
            TypeCharacter(event, typed.front());
            return;
        }
        for (const QChar c : typed) {
            QKeyEvent single(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            TypeCharacter(&single, c);
        }
    });
}

void TdpNumSpinEdit::TypeCharacter(QKeyEvent* event, QChar typed)
{
    QChar key = typed;
    if (OnKeyPress) OnKeyPress(this, key);
    if (key.isNull()) {
        event->ignore();
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, key == kBackspace ? Qt::Key_Backspace : Qt::Key_unknown,
                       Qt::NoModifier, QString(key));
    QKeyEvent* delivered = key == typed ? event : &replaced;
    const bool inserts =
        key.isPrint() && !(delivered->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (inserts && !HasRoomFor(1)) return;
    QLineEdit::keyPressEvent(delivered);
}

bool TdpNumSpinEdit::HasRoomFor(int length) const
{
    return maxLength_ == 0 || text().size() - selectedText().size() + length <= maxLength_;
}

void TdpNumSpinEdit::PasteTyped(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    // Character by character, as if typed: the key handler sees each one against the text as it
    // stands, so a paste can put nothing into the field that typing could not. Line breaks and
    // other control characters are no typing; a refused or surplus character is simply dropped.
    for (const QChar pasted : QGuiApplication::clipboard()->text(mode)) {
        if (!pasted.isPrint()) continue;
        QChar key = pasted;
        if (OnKeyPress) OnKeyPress(this, key);
        if (!key.isPrint() || !HasRoomFor(1)) continue;
        insert(QString(key));
    }
}

void TdpNumSpinEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (MovesBetweenControls(event->reason())) RunGuarded([this] { Fire(OnEnter, this); });
}

void TdpNumSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (MovesBetweenControls(event->reason())) RunGuarded([this] { Fire(OnExit, this); });
}

void TdpNumSpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11; it counts as typing.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            RunGuarded([this] { PasteTyped(QClipboard::Selection); });
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TdpNumSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste fills the field no further than typing could.
    for (QAction* action : menu->actions()) {
        // The menu's entries carry Qt's own translations; the shortcut follows a tab.
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { RunGuarded([this] { PasteTyped(QClipboard::Clipboard); }); });
    }
    if (OnContextPopup) RunGuarded([this, menu] { OnContextPopup(this, menu); });
    menu->popup(event->globalPos());
}
