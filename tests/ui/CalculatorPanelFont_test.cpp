// The form's font: Tahoma at 11 pixels for everything on its panels, whatever the host window's
// font, given once to the panels rather than to each control, so that the lists leave their
// pop-ups unmade until they are opened.
#include "CalculatorFixture.h"

#include <QAbstractItemView>

namespace {

using FormFont = CalculatorTest;

QList<QWidget*> Controls(const CalculatorPanel& velt)
{
    QList<QWidget*> controls = velt.mainPanel()->findChildren<QWidget*>();
    controls += velt.optionsPanel()->findChildren<QWidget*>();
    return controls;
}

QList<DropDownList*> Lists(const CalculatorPanel& velt)
{
    QList<DropDownList*> lists = velt.mainPanel()->findChildren<DropDownList*>();
    lists += velt.optionsPanel()->findChildren<DropDownList*>();
    return lists;
}

QWidget* PopUp(const QWidget* list)
{
    for (QWidget* child : list->findChildren<QWidget*>())
        if (child->isWindow()) return child;
    return nullptr;
}

TEST_F(FormFont, EveryControlKeepsTahomaInAHostWithAnotherFont)
{
    QFont other(QStringLiteral("Courier"));
    other.setPixelSize(20);
    host.setFont(other);
    const QList<QWidget*> controls = Controls(velt);
    ASSERT_GT(controls.size(), 40);
    for (QWidget* control : controls) {
        EXPECT_EQ(control->font().family(), "Tahoma") << control->objectName().toStdString();
        EXPECT_EQ(control->font().pixelSize(), 11) << control->objectName().toStdString();
    }
    // The section captions and the lock buttons are the bold ones.
    for (QWidget* bold :
         std::initializer_list<QWidget*>{ui.audioCaption, ui.videoCaption, ui.lengthCaption,
                                         ui.fileSizeCaption, ui.videoLock, ui.lengthLock,
                                         ui.fileSizeLock})
        EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
    EXPECT_FALSE(ui.audioStreamsList->font().bold());
}

TEST_F(FormFont, ListsMakeTheirPopUpOnlyWhenOpenedAndDrawItInTheirFont)
{
    const QList<DropDownList*> lists = Lists(velt);
    ASSERT_EQ(lists.size(), 7);
    for (DropDownList* list : lists)
        EXPECT_EQ(PopUp(list), nullptr) << list->objectName().toStdString();

    ui.audioStreamsList->showPopup();
    QWidget* popUp = PopUp(ui.audioStreamsList);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_EQ(ui.audioStreamsList->view()->font().family(), "Tahoma");
    EXPECT_EQ(ui.audioStreamsList->view()->font().pixelSize(), 11);
    ui.audioStreamsList->hidePopup();
    EXPECT_TRUE(errors.Messages().isEmpty());
}

}  // namespace
