#pragma once

#include <QByteArray>

// Runs the plugin chosen for this session (core/session/SessionPlatform.h), but leaves the
// programs started from here (the browser, the mail program) to make their own choice. Made
// before the application object; on Windows, which has one window system whatever the DISPLAY
// of a Wine session says, it chooses nothing.
class PlatformChoice {
  public:
    PlatformChoice();
    // Once the application object has loaded its plugin.
    void forget() const;

  private:
    QByteArray m_chosen;
};
