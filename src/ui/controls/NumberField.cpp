#include "ui/controls/NumberField.h"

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
bool isEditingShortcut(const QKeyEvent* event)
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
bool movesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

}  // namespace

NumberField::NumberField(QWidget* owner)
    : QLineEdit(owner),
      m_upDown(new UpDown(owner)),
      m_title(new Label({}, owner)),
      m_upDownAlive(m_upDown),
      m_titleAlive(m_title)
{
    m_upDown->setObjectName(QStringLiteral("upDown"));
    m_title->setObjectName(QStringLiteral("title"));
    resize(121, 21);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every character has to come through the key filter: no input-method composing, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &NumberField::onTextEdited);
    m_upDown->setAssociate(this);
    // An arrow's step writes into the field silently; it is a change all the same.
    connect(m_upDown, &UpDown::clicked, this, &NumberField::changed);
    m_title->setAutoFillBackground(false);
    m_title->setBuddy(this);
}

NumberField::~NumberField()
{
    delete m_upDownAlive.data();
    delete m_titleAlive.data();
}

void NumberField::setText(const QString& text)
{
    if (text == QLineEdit::text()) return;
    {
        const QScopedValueRollback assigning(m_assigning, true);
        QLineEdit::setText(text);
    }
    emit changed();
}

void NumberField::onTextEdited()
{
    if (m_assigning) return;
    emit changed();
}

void NumberField::filterKey(QChar& key)
{
    const bool numberCharacter = key == kBackspace || key == u',' || key == u'-' || key == u'.' ||
                                 (key >= u'0' && key <= u'9') || key == u'E' || key == u'e';
    const bool allowed = numberCharacter && (key != u',' || m_allowDecimalComma) &&
                         (key != u'.' || m_allowDecimalPoint) && (key != u'-' || m_allowNegative);
    const bool once = key == u',' || key == u'.' || key == u'-' || key == u'e' || key == u'E';
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!allowed || (once && text().contains(key)) || (key == u'-' && caret != 0)) {
        key = QChar();
    }
}

void NumberField::setEditable(bool value)
{
    setReadOnly(!value);
    // setReadOnly switches input methods back on.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_upDown->setEnabled(value);
}

void NumberField::placeTitle()
{
    m_title->setGeometry(x(), y() - m_title->height(), width(), m_title->height());
}

void NumberField::detachUpDown()
{
    m_upDown->setAssociate(nullptr);
    m_upDown->setGeometry(x() + width(), y(), UpDown::kWidth, height());
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    runGuarded([&] {
        // The clipboard keys work as in any text field; what they paste is typed, filter and all.
        if (event->matches(QKeySequence::Paste)) {
            pasteTyped(QClipboard::Clipboard);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // As a spin box does: the entry is taken, and selected for the next one. The key
            // goes on to the window (a dialog's default button), as Qt's line edits let it.
            event->ignore();
            finishEntry();
            selectAll();
            return;
        }
        if (isEditingShortcut(event)) {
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
            typeCharacter(event, typed.front());
            return;
        }
        for (const QChar c : typed) {
            QKeyEvent single(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            typeCharacter(&single, c);
        }
    });
}

void NumberField::typeCharacter(QKeyEvent* event, QChar typed)
{
    QChar key = typed;
    filterKey(key);
    if (key.isNull()) {
        event->ignore();
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, key == kBackspace ? Qt::Key_Backspace : Qt::Key_unknown,
                       Qt::NoModifier, QString(key));
    QKeyEvent* delivered = key == typed ? event : &replaced;
    const bool inserts =
        key.isPrint() && !(delivered->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (inserts && !hasRoomFor(1)) return;
    QLineEdit::keyPressEvent(delivered);
}

bool NumberField::hasRoomFor(int length) const
{
    return m_maxTypedLength == 0 ||
           text().size() - selectedText().size() + length <= m_maxTypedLength;
}

void NumberField::pasteTyped(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    // Character by character, as if typed: the key handler sees each one against the text as it
    // stands, so a paste can put nothing into the field that typing could not. Line breaks and
    // other control characters are no typing; a refused or surplus character is simply dropped.
    const QString clipboardText = QGuiApplication::clipboard()->text(mode);
    for (const QChar pasted : clipboardText) {
        if (!pasted.isPrint()) continue;
        QChar key = pasted;
        filterKey(key);
        if (!key.isPrint() || !hasRoomFor(1)) continue;
        insert(QString(key));
    }
}

void NumberField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!movesBetweenControls(event->reason())) return;
    selectAll();
    emit entered();
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!movesBetweenControls(event->reason())) return;
    runGuarded([this] { fillEmpty(); });
    emit left();
    emit entryFinished();
}

void NumberField::fillEmpty()
{
    if (m_fillsEmptyOnLeave && text().isEmpty()) setText(QStringLiteral("0"));
}

void NumberField::finishEntry()
{
    fillEmpty();
    emit entryFinished();
}

void NumberField::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11; it counts as typing.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            runGuarded([this] { pasteTyped(QClipboard::Selection); });
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste fills the field no further than typing could.
    for (QAction* action : menu->actions()) {
        // The menu's entries carry Qt's own translations; the shortcut follows a tab.
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connectGuarded(action, &QAction::triggered, this,
                       [this] { pasteTyped(QClipboard::Clipboard); });
    }
    emit contextMenuAboutToShow(menu);
    menu->popup(event->globalPos());
}
