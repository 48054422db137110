#pragma once

#include "ui/controls/UpDown.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

class Label;
class QMenu;

// A one-line number editor with its arrows (upDown()) beside it and a caption (title()) above it.
//
// The editor, its arrows and its caption all live on the owner handed to the constructor; the
// editor destroys both with itself. Typed characters pass a filter (filterKey) that keeps only what
// can make up a number, and so does pasted text, character by character; entering selects the
// whole text; leaving an empty editor puts "0" into it unless fillsEmptyOnLeave is off (an owner
// that judges the entry itself when the field is left turns it off). Enter (or the keypad's)
// finishes an entry as leaving does, and the focus stays.
//
// The arrows start attached: the arrows and the Up/Down keys step the number in the field.
class NumberField : public QLineEdit {
    Q_OBJECT
    // Set once by the owner as it builds the field; nothing watches it change.
    Q_PROPERTY(  // clazy:exclude=qproperty-without-notify
        bool fillsEmptyOnLeave READ fillsEmptyOnLeave WRITE setFillsEmptyOnLeave)

  public:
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

    // Whether leaving an empty editor puts "0" into it (on by default).
    bool fillsEmptyOnLeave() const { return m_fillsEmptyOnLeave; }
    void setFillsEmptyOnLeave(bool value) { m_fillsEmptyOnLeave = value; }

    // An assignment from code: emits changed() (from this frame) when the text differs.
    void setText(const QString& text);

    // Writable with working arrows, or read-only (still focusable, selectable, copyable) with
    // disabled arrows.
    void setEditable(bool value);
    // Puts m_title right above the editor, as wide as it. Call once caption and geometry are final.
    void placeTitle();
    // Ends attached mode and stands m_upDown right of the editor, at its height, 15 pixels wide.
    void detachUpDown();

  signals:
    // The text changed by typing or by an assignment from code, or an arrow stepped the number;
    // not when m_upDown writes an assigned position into the field.
    void changed();
    // The focus moved into the editor from another control (the text is then selected).
    void entered();
    // The focus moved from the editor to another control (after the empty editor was filled).
    void left();
    // The user is done with an entry: the editor was left (right after left()) or Enter was
    // pressed in it (after an empty editor was filled). An owner applies the entry here.
    void entryFinished();
    // The field's context menu, holding the usual entries, is about to open: an owner may add
    // its own.
    void contextMenuAboutToShow(QMenu* menu);

  protected:
    // The character typed or pasted, by reference: keeps it, replaces it, or discards the key by
    // setting it to the null character. The number filter.
    virtual void filterKey(QChar& key);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void fillEmpty();
    void finishEntry();
    void typeCharacter(QKeyEvent* event, QChar typed);
    bool hasRoomFor(int length) const;
    void pasteTyped(QClipboard::Mode mode);
    void onTextEdited();

    bool m_allowNegative = false;
    bool m_allowDecimalPoint = false;
    bool m_allowDecimalComma = false;
    bool m_fillsEmptyOnLeave = true;
    int m_maxTypedLength = 10;
    bool m_assigning = false;
    UpDown* const m_upDown;
    Label* const m_title;
    // The owner may destroy m_upDown or m_title before the editor; never delete them twice.
    QPointer<UpDown> m_upDownAlive;
    QPointer<Label> m_titleAlive;
};
