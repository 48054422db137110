#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// A user's pick in a drop-down list: the list opened, the item made current, Enter pressed.
// Qt reports it as a pick even when the item was selected already, as a click on it would be.
inline void PickInDropDown(QComboBox* list, int index)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(index, list->modelColumn(), list->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
}

// What Qt reports for such a pick, without opening the pop-up: for the long runs of the soak
// test and the benchmarks, where thousands of pop-ups would cost more than the picks measured.
inline void ReportPick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}
