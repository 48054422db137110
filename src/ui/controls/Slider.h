#pragma once

#include <QSlider>

// A horizontal slider that shows a position kept elsewhere (the calculator engine's):
// - showRange and showPosition set what it shows from code and run nothing;
// - every move by the user's mouse or keyboard emits moved();
// - a disabled slider cannot be moved by the user, not even through a screen reader's value
//   interface.
class Slider : public QSlider {
    Q_OBJECT

  public:
    explicit Slider(QWidget* parent = nullptr);

    int position() const { return value(); }
    void showRange(int min, int max);
    void showPosition(int position);

    // Arrow-key step and page step.
    void setLineSize(int step) { setSingleStep(step); }
    void setPageSize(int step) { setPageStep(step); }

  signals:
    // The user moved the slider; position() is where it stands now.
    void moved();

  private:
    void onUserMoved();

    // The position last shown by code or taken from the user.
    int m_accepted = 0;
};
