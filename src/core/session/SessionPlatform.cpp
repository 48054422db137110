#include "core/session/SessionPlatform.h"

namespace session {

QByteArray chooseQtPlatform(const SessionEnvironment& session)
{
    if (!session.qtPlatform.isEmpty()) return {};
    if (!session.display.isEmpty()) {
        return session.waylandDisplay.isEmpty() ? QByteArrayLiteral("xcb")
                                                : QByteArrayLiteral("xcb;wayland");
    }
    // Without XDG_SESSION_TYPE Qt would try X first and fail.
    if (!session.waylandDisplay.isEmpty()) return QByteArrayLiteral("wayland");
    return {};
}

bool platformKeepsWindowsOnTop(QStringView platformName)
{
    return !platformName.startsWith(u"wayland");
}

}  // namespace session
