#pragma once

#include "ui/controls/Events.h"
#include "ui/controls/UpDown.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

#include <functional>

class Label;
class QMenu;

// A one-line number editor with its arrows (upDown()) beside it and a caption (title()) above it.
//
// The editor, its arrows and its caption all live on the owner handed to the constructor; the
// editor destroys both with itself. Typed characters pass a filter (filterKey) that keeps only what
// can make up a number, and so does pasted text, character by character; entering selects the
// whole text (selectOnEnter); leaving an empty editor puts "0" into it (fillOnLeave). These are the
// initial handlers of onKeyPressed, onEntered and onLeft, and onArrowClicked that of
// upDown()->onClicked; an owner that assigns its own replaces them.
//
// The arrows start attached: the arrows and the Up/Down keys step the number in the field.
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    // The character typed, by reference: a handler may replace it, or discard the key by
    // setting it to the null character.
    using KeyPressEvent = std::function<void(QChar& key)>;

    explicit NumberField(QWidget* owner);
    ~NumberField() override;

    UpDown* upDown() const { return m_upDown; }
    Label* title() const { return m_title; }

    bool allowsDecimalComma() const { return m_allowDecimalComma; }
    void setAllowDecimalComma(bool value) { m_allowDecimalComma = value; }
    bool allowsDecimalPoint() const { return m_allowDecimalPoint; }
    void setAllowDecimalPoint(bool value) { m_allowDecimalPoint = value; }
    bool allowsNegative() const { return m_allowNegative; }
    void setAllowNegative(bool value) { m_allowNegative = value; }

    // How many characters typing and pasting may fill the field with (0 = no limit). Text
    // assigned by code is never cut.
    int maxTypedLength() const { return m_maxTypedLength; }
    void setMaxTypedLength(int value) { m_maxTypedLength = std::max(value, 0); }

    // Raised when the text changes by typing or by an assignment from code, not when m_upDown
    // writes a step into the field.
    Callback onChanged;
    Callback onEntered;
    Callback onLeft;
    KeyPressEvent onKeyPressed;
    // Raised with the field's context menu, holding the usual entries, before it opens: an owner
    // may add its own.
    using ContextMenuEvent = std::function<void(QMenu* menu)>;
    ContextMenuEvent onContextMenu;

    // An assignment from code: raises onChanged (from this frame) when the text differs.
    void setText(const QString& text);

    void filterKey(QChar& key);
    void selectOnEnter();
    void fillOnLeave();
    void onArrowClicked(UpDown::Button button);

    // Writable with working arrows, or read-only (still focusable, selectable, copyable) with
    // disabled arrows.
    void setEditable(bool value);
    // Puts m_title right above the editor, as wide as it. Call once caption and geometry are final.
    void placeTitle();
    // Ends attached mode and stands m_upDown right of the editor, at its height, 15 pixels wide.
    void detachUpDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void typeCharacter(QKeyEvent* event, QChar typed);
    bool hasRoomFor(int length) const;
    void pasteTyped(QClipboard::Mode mode);
    void onTextEdited();

    bool m_allowNegative = false;
    bool m_allowDecimalPoint = false;
    bool m_allowDecimalComma = false;
    int m_maxTypedLength = 10;
    bool m_assigning = false;
    UpDown* const m_upDown;
    Label* const m_title;
    // The owner may destroy m_upDown or m_title before the editor; never delete them twice.
    QPointer<UpDown> m_upDownAlive;
    QPointer<Label> m_titleAlive;
};
