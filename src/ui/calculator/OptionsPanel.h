#pragma once

#include "ui/controls/Panel.h"

class Calculator;
class DropDownList;
class Label;
class QPushButton;

// The options, shown in the sections' place: the video bitrate's range, the longest length, the
// largest file size and the frame rate, picked in lists and handed to the calculator, which
// decides what they show. OK puts the sections back.
class OptionsPanel : public Panel {
    Q_OBJECT

  public:
    OptionsPanel(Calculator& calculator, QWidget* parent);

    // Lies over the sections until OK.
    void open();

  private:
    void showLimits();

    Calculator& m_calculator;
    Label* m_videoMaxCaption = nullptr;
    DropDownList* m_videoMaxList = nullptr;
    Label* m_lengthMaxCaption = nullptr;
    DropDownList* m_lengthMaxList = nullptr;
    Label* m_fileSizeMaxCaption = nullptr;
    DropDownList* m_fileSizeMaxList = nullptr;
    Label* m_fpsCaption = nullptr;
    DropDownList* m_fpsList = nullptr;
    QPushButton* m_okButton = nullptr;
};
