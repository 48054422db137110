#pragma once

// The calculator panel's controls, found by their object names: what the tests and benchmarks
// drive and read. Found in the two content panels, so that it works whether or not the panels
// are lent to a main window. The number fields exist once the panel has made them.
#include "support/NamedChild.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/LockButton.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

struct CalculatorControls {
    explicit CalculatorControls(const CalculatorPanel& panel)
        : mainPanel(panel.mainPanel()),
          optionsPanel(panel.optionsPanel()),
          audioSection(namedChild<Panel>(mainPanel, "audioSection")),
          audioCaption(namedChild<Label>(mainPanel, "audioCaption")),
          audioStreamsCaption(namedChild<Label>(mainPanel, "audioStreamsCaption")),
          audioStreamsList(namedChild<DropDownList>(mainPanel, "audioStreamsList")),
          audioFormatCaption(namedChild<Label>(mainPanel, "audioFormatCaption")),
          audioFormatList(namedChild<DropDownList>(mainPanel, "audioFormatList")),
          audioBitrateCaption(namedChild<Label>(mainPanel, "audioBitrateCaption")),
          audioBitrateList(namedChild<DropDownList>(mainPanel, "audioBitrateList")),
          pcmBitrateField(namedChild<QLineEdit>(mainPanel, "pcmBitrateField")),
          videoSection(namedChild<Panel>(mainPanel, "videoBitrateSection")),
          videoCaption(namedChild<Label>(mainPanel, "videoBitrateCaption")),
          videoLock(namedChild<LockButton>(mainPanel, "videoBitrateLock")),
          videoSlider(namedChild<Slider>(mainPanel, "videoBitrateSlider")),
          videoField(namedChild<NumberField>(mainPanel, "videoBitrateField")),
          copyButton(namedChild<QToolButton>(mainPanel, "copyButton")),
          lengthSection(namedChild<Panel>(mainPanel, "lengthSection")),
          lengthCaption(namedChild<Label>(mainPanel, "lengthCaption")),
          secondsText(namedChild<QLabel>(mainPanel, "secondsCount")),
          secondsCaption(namedChild<Label>(mainPanel, "secondsCaption")),
          framesText(namedChild<QLabel>(mainPanel, "framesCount")),
          framesCaption(namedChild<Label>(mainPanel, "framesCaption")),
          lengthLock(namedChild<LockButton>(mainPanel, "lengthLock")),
          lengthSlider(namedChild<Slider>(mainPanel, "lengthSlider")),
          lengthTime(namedChild<TimePicker>(mainPanel, "lengthTimeEdit")),
          fileSizeSection(namedChild<Panel>(mainPanel, "fileSizeSection")),
          fileSizeCaption(namedChild<Label>(mainPanel, "fileSizeCaption")),
          fileSizeLock(namedChild<LockButton>(mainPanel, "fileSizeLock")),
          fileSizeSlider(namedChild<Slider>(mainPanel, "fileSizeSlider")),
          fileSizeField(namedChild<NumberField>(mainPanel, "fileSizeField")),
          videoMaxCaption(namedChild<Label>(optionsPanel, "videoBitrateLimitsCaption")),
          videoMaxList(namedChild<DropDownList>(optionsPanel, "videoBitrateLimitsList")),
          lengthMaxCaption(namedChild<Label>(optionsPanel, "lengthMaximumCaption")),
          lengthMaxList(namedChild<DropDownList>(optionsPanel, "lengthMaximumList")),
          fileSizeMaxCaption(namedChild<Label>(optionsPanel, "fileSizeMaximumCaption")),
          fileSizeMaxList(namedChild<DropDownList>(optionsPanel, "fileSizeMaximumList")),
          fpsCaption(namedChild<Label>(optionsPanel, "frameRateCaption")),
          fpsList(namedChild<DropDownList>(optionsPanel, "frameRateList")),
          okButton(namedChild<QPushButton>(optionsPanel, "okButton"))
    {}

    // The section a lock button locks.
    Calculator::Section sectionLockedBy(const QPushButton* lock) const
    {
        if (lock == videoLock) return Calculator::Video;
        if (lock == lengthLock) return Calculator::Length;
        if (lock == fileSizeLock) return Calculator::FileSize;
        return Calculator::NoSection;
    }

    Panel* mainPanel;
    Panel* optionsPanel;
    Panel* audioSection;
    Label* audioCaption;
    Label* audioStreamsCaption;
    DropDownList* audioStreamsList;
    Label* audioFormatCaption;
    DropDownList* audioFormatList;
    Label* audioBitrateCaption;
    DropDownList* audioBitrateList;
    QLineEdit* pcmBitrateField;
    Panel* videoSection;
    Label* videoCaption;
    LockButton* videoLock;
    Slider* videoSlider;
    NumberField* videoField;
    QToolButton* copyButton;
    Panel* lengthSection;
    Label* lengthCaption;
    QLabel* secondsText;
    Label* secondsCaption;
    QLabel* framesText;
    Label* framesCaption;
    LockButton* lengthLock;
    Slider* lengthSlider;
    TimePicker* lengthTime;
    Panel* fileSizeSection;
    Label* fileSizeCaption;
    LockButton* fileSizeLock;
    Slider* fileSizeSlider;
    NumberField* fileSizeField;
    Label* videoMaxCaption;
    DropDownList* videoMaxList;
    Label* lengthMaxCaption;
    DropDownList* lengthMaxList;
    Label* fileSizeMaxCaption;
    DropDownList* fileSizeMaxList;
    Label* fpsCaption;
    DropDownList* fpsList;
    QPushButton* okButton;
};
