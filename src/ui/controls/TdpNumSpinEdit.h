#pragma once

#include "ui/controls/Events.h"
#include "ui/controls/UpDown.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

#include <functional>

class Label;
class QMenu;

// A one-line number editor with its arrows (UD) beside it and a caption (Title) above it.
//
// The editor, UD and Title all live on the owner handed to the constructor; the editor destroys
// UD and Title with itself. Typed characters pass a filter (NumKeyPress) that keeps only what
// can make up a number, and so does pasted text, character by character; entering selects the
// whole text (NumEnter); leaving an empty editor puts "0" into it (NumExit). These are the
// initial handlers of OnKeyPress, OnEnter and OnExit, and UDClick that of UD->OnClick; an owner
// that assigns its own replaces them.
//
// UD starts attached: the arrows and the Up/Down keys step the number in the field.
class TdpNumSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    // The character typed, by reference: a handler may replace it, or discard the key by
    // setting it to the null character.
    using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

    explicit TdpNumSpinEdit(QWidget* owner);
    ~TdpNumSpinEdit() override;

    UpDown* const UD;
    Label* const Title;

    bool AllowDecComma() const { return allowDecComma_; }
    void setAllowDecComma(bool value) { allowDecComma_ = value; }
    bool AllowDecPoint() const { return allowDecPoint_; }
    void setAllowDecPoint(bool value) { allowDecPoint_ = value; }
    bool AllowNegValue() const { return allowNegValue_; }
    void setAllowNegValue(bool value) { allowNegValue_ = value; }

    // How many characters typing and pasting may fill the field with (0 = no limit). Text
    // assigned by code is never cut.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int value) { maxLength_ = std::max(value, 0); }

    // Raised when the text changes by typing or by an assignment from code, not when UD writes
    // a step into the field.
    NotifyEvent OnChange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyPressEvent OnKeyPress;
    // Raised with the field's context menu, holding the usual entries, before it opens: an owner
    // may add its own.
    using ContextPopupEvent = std::function<void(QObject* sender, QMenu* menu)>;
    ContextPopupEvent OnContextPopup;

    // An assignment from code: raises OnChange (from this frame) when the text differs.
    void setText(const QString& text);

    void NumKeyPress(QObject* sender, QChar& key);
    void NumEnter(QObject* sender);
    void NumExit(QObject* sender);
    void UDClick(QObject* sender, UpDown::Button button);

    // Writable with working arrows, or read-only (still focusable, selectable, copyable) with
    // disabled arrows.
    void SetEditable(bool value);
    // Puts Title right above the editor, as wide as it. Call once caption and geometry are final.
    void PlaceTitle();
    // Ends attached mode and stands UD right of the editor, at its height, 15 pixels wide.
    void DetachUpDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TypeCharacter(QKeyEvent* event, QChar typed);
    bool HasRoomFor(int length) const;
    void PasteTyped(QClipboard::Mode mode);
    void TextChanged();

    bool allowNegValue_ = false;
    bool allowDecPoint_ = false;
    bool allowDecComma_ = false;
    int maxLength_ = 10;
    bool assigning_ = false;
    // The owner may destroy UD or Title before the editor; never delete them twice.
    QPointer<UpDown> udAlive_;
    QPointer<Label> titleAlive_;
};
