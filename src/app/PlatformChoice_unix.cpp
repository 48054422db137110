#include "app/PlatformChoice.h"

#include "core/session/SessionPlatform.h"

#include <QtGlobal>

PlatformChoice::PlatformChoice()
    : m_chosen(session::chooseQtPlatform(
          {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")}))
{
    if (!m_chosen.isEmpty()) qputenv("QT_QPA_PLATFORM", m_chosen);
}

void PlatformChoice::forget() const
{
    if (!m_chosen.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
}
