#pragma once

#include <QComboBox>

// A list the user picks from and cannot type into.
// itemIndex() is -1 while nothing is selected; setItemIndex() outside the items leaves no
// selection. Selections made by code never emit picked(); every pick by the user does (mouse,
// keyboard, wheel), also a pick of the item already selected.
class DropDownList : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* parent = nullptr);

    // Replaces the items and leaves the list without a selection.
    void setItems(const QStringList& items);

    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    QString selectedText() const { return currentIndex() < 0 ? QString() : currentText(); }

  signals:
    // The user picked an item; itemIndex() is the one picked.
    void picked();
};
