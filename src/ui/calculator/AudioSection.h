#pragma once

#include "ui/controls/Panel.h"

class Calculator;
class DropDownList;
class Label;
class QLineEdit;

// The audio section: the streams, the format and the per-stream bitrate, picked in three lists
// and handed to the calculator, which decides what they show. PCM's fixed bitrate lies over the
// bitrate list, and the format decides which of the two is in front.
class AudioSection : public Panel {
    Q_OBJECT

  public:
    AudioSection(Calculator& calculator, QWidget* parent);

    Label* caption() const { return m_caption; }
    // The PCM box takes the bitrate list's place; the list's place is only final once the form
    // is laid out.
    void placePcmBitrateField();

  private:
    void showAudio();

    Calculator& m_calculator;
    Label* m_caption = nullptr;
    Label* m_streamsCaption = nullptr;
    DropDownList* m_streamsList = nullptr;
    Label* m_formatCaption = nullptr;
    DropDownList* m_formatList = nullptr;
    Label* m_bitrateCaption = nullptr;
    DropDownList* m_bitrateList = nullptr;
    QLineEdit* m_pcmBitrateField = nullptr;
};
