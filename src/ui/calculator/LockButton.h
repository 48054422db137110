#pragma once

#include <QPushButton>

// A section's lock button: "?" while its section is free, "=" while the section is locked and
// its quantity computed. Its caption says nothing to a listener, so a screen reader meets it as
// a toggle button named after its section ("Lock video bitrate"), pressed while locked.
class LockButton : public QPushButton {
    Q_OBJECT

  public:
    LockButton(const QString& accessibleName, QWidget* parent);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);

  private:
    bool m_locked = false;
};
