#pragma once

// A calculator on its own, as the program sets it up, in a shown window so that focus and keys
// work. Tests start it from a saved state and then act as a user would.
#include "core/calculator/Arithmetic.h"
#include "support/CalculatorControls.h"
#include "support/CalculatorPanelFields.h"
#include "support/DisplaysUpToDate.h"
#include "support/ErrorRecorder.h"
#include "support/UserPick.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

class CalculatorTest : public ::testing::Test {
  protected:
    CalculatorTest()
    {
        // Both panels fill the same area, as they do in the main window.
        auto* layout = new QStackedLayout(&host);
        layout->setStackingMode(QStackedLayout::StackAll);
        layout->addWidget(velt.mainPanel());
        layout->addWidget(velt.optionsPanel());
        velt.optionsPanel()->hide();
        host.resize(350, 200);
        host.show();
        QApplication::setActiveWindow(&host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    ~CalculatorTest() override
    {
        // The calculator owns its panels; take them back before the host goes.
        velt.mainPanel()->setParent(&velt);
        velt.optionsPanel()->setParent(&velt);
    }

    // Slider positions below the form's range can only be reached once the limits are in force.
    void StartThenMoveVideo(VeltSettings settings, int video)
    {
        Start(settings);
        UserMoves(ui.videoSlider, video);
    }

    // Restores a state and brings every display up to date, as a start of the program does.
    void Start(const VeltSettings& settings)
    {
        velt.calculator().applySettings(settings);
        BringDisplaysUpToDate(velt.calculator());
    }

    static VeltSettings Muted()
    {
        VeltSettings s;
        s.audioStreams = 0;
        return s;
    }

    // A drag of the slider's knob to `position`: Qt reports it exactly as a mouse move.
    static void UserMoves(Slider* slider, int position) { slider->QSlider::setValue(position); }
    // A pick in a list's drop-down, as a user makes it.
    static void UserPicks(DropDownList* list, int index) { PickInDropDown(list, index); }

    // Leaves the focused editor for another control, as a Tab press does.
    void TypeAndLeave(NumberField* editor, const QString& text)
    {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        ui.lengthLock->setFocus(Qt::TabFocusReason);
    }

    QColor Color(Panel* panel) const { return panel->color(); }

    const QColor freeColor{41, 77, 48};
    const QColor lockedColor{77, 53, 53};

    ErrorRecorder errors;
    QWidget host;
    CalculatorPanel velt;
    CalculatorControls ui{withNumberFields(velt)};

  private:
    static CalculatorPanel& withNumberFields(CalculatorPanel& panel)
    {
        CalculatorPanelFields::make(panel);
        return panel;
    }
};
