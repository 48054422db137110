/*
 * A fixed-choice combo box that passes index changes to OnChange through RunGuarded, except those
 * made by its own setters, which block signals.
 */
#include "controls/DropDownList.h"

#include "controls/ErrorReport.h"

#include <QSignalBlocker>

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::UserPicked);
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
    // With three items, 3 and -5 both become -1, which selects nothing.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void DropDownList::UserPicked()
{
    RunGuarded([this] { Fire(OnChange, this); });
}
