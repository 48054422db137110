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
          audioSection(namedChild<Panel>(mainPanel, "pnBRAudio")),
          audioCaption(namedChild<Label>(mainPanel, "lbBRAudio")),
          audioStreamsCaption(namedChild<Label>(mainPanel, "lbAudioStreams")),
          audioStreamsList(namedChild<DropDownList>(mainPanel, "cbAudioStreams")),
          audioFormatCaption(namedChild<Label>(mainPanel, "lblAudioFormat")),
          audioFormatList(namedChild<DropDownList>(mainPanel, "cbAudioFormat")),
          audioBitrateCaption(namedChild<Label>(mainPanel, "lblAudioBitrate")),
          audioBitrateList(namedChild<DropDownList>(mainPanel, "cbAudioBitrate")),
          pcmBitrateField(namedChild<QLineEdit>(mainPanel, "meAudioBitratePCM")),
          videoSection(namedChild<Panel>(mainPanel, "pnBRVideo")),
          videoCaption(namedChild<Label>(mainPanel, "lbBRVideo")),
          videoLock(namedChild<LockButton>(mainPanel, "btnBitrate")),
          videoSlider(namedChild<Slider>(mainPanel, "tbVideoBitrate")),
          videoField(namedChild<NumberField>(mainPanel, "nseVideoBitrate")),
          copyButton(namedChild<QToolButton>(mainPanel, "btnBitrateCopyResult")),
          lengthSection(namedChild<Panel>(mainPanel, "pnLength")),
          lengthCaption(namedChild<Label>(mainPanel, "lbLength")),
          secondsText(namedChild<QLabel>(mainPanel, "lbSeconds")),
          secondsCaption(namedChild<Label>(mainPanel, "lbSecondsLabel")),
          framesText(namedChild<QLabel>(mainPanel, "lbFrames")),
          framesCaption(namedChild<Label>(mainPanel, "lbFramesLabel")),
          lengthLock(namedChild<LockButton>(mainPanel, "btnLength")),
          lengthSlider(namedChild<Slider>(mainPanel, "tbLength")),
          lengthTime(namedChild<TimePicker>(mainPanel, "dtpLength")),
          fileSizeSection(namedChild<Panel>(mainPanel, "pnFileSize")),
          fileSizeCaption(namedChild<Label>(mainPanel, "lbFileSize")),
          fileSizeLock(namedChild<LockButton>(mainPanel, "btnFileSize")),
          fileSizeSlider(namedChild<Slider>(mainPanel, "tbFileSize")),
          fileSizeField(namedChild<NumberField>(mainPanel, "nseFileSize")),
          videoMaxCaption(namedChild<Label>(optionsPanel, "lbPrefsVBR")),
          videoMaxList(namedChild<DropDownList>(optionsPanel, "cbPrefsVBR")),
          lengthMaxCaption(namedChild<Label>(optionsPanel, "lbPrefsLength")),
          lengthMaxList(namedChild<DropDownList>(optionsPanel, "cbPrefsLength")),
          fileSizeMaxCaption(namedChild<Label>(optionsPanel, "lbPrefsFileSize")),
          fileSizeMaxList(namedChild<DropDownList>(optionsPanel, "cbPrefsFileSize")),
          fpsCaption(namedChild<Label>(optionsPanel, "lbPrefsFrames")),
          fpsList(namedChild<DropDownList>(optionsPanel, "cbPrefsFPS")),
          okButton(namedChild<QPushButton>(optionsPanel, "btnOK"))
    {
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
