#include "ui/controls/DropDownList.h"

#include <QSignalBlocker>

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // activated, not currentIndexChanged: a pick of the item already selected is a pick too,
    // and selections made by code never count as one.
    connect(this, &QComboBox::activated, this, &DropDownList::picked);
}

void DropDownList::setItems(const QStringList& items)
{
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    // QComboBox selects the first row when items arrive in an empty list.
    setCurrentIndex(-1);
}

void DropDownList::setItemIndex(int index)
{
    const QSignalBlocker block(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}
