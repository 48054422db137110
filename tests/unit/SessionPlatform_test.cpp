#include "core/session/SessionPlatform.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlatformCase {
    const char* what;
    // The three strings are, in order, the user's own platform choice, the X display and the
    // Wayland display; an empty one means there is none.
    SessionEnvironment session;
    const char* expected;  // "" leaves Qt's own choice
};

void PrintTo(const PlatformCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChooseQtPlatformFor : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(ChooseQtPlatformFor, Session)
{
    EXPECT_EQ(session::chooseQtPlatform(GetParam().session), QByteArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseQtPlatformFor,
    ::testing::Values(
        PlatformCase{"plain X session", {"", ":0", ""}, "xcb"},
        // XWayland first: stay-on-top and the stored position need it. Should the X server be
        // unreachable, Qt goes on to the compositor.
        PlatformCase{"Wayland session with XWayland", {"", ":1", "wayland-0"}, "xcb;wayland"},
        PlatformCase{"Wayland session without X", {"", "", "wayland-0"}, "wayland"},
        PlatformCase{"the user's choice wins over X", {"wayland", ":0", "wayland-0"}, ""},
        PlatformCase{"the user's choice wins without X", {"xcb", "", "wayland-0"}, ""},
        PlatformCase{"an unusable choice is Qt's to report", {"nonesuch", ":0", ""}, ""},
        PlatformCase{"offscreen tests keep their platform", {"offscreen", "", ""}, ""},
        PlatformCase{"no session at all is Qt's to report", {"", "", ""}, ""}));

TEST(platformKeepsWindowsOnTop, AllButWaylandCompositors)
{
    EXPECT_TRUE(session::platformKeepsWindowsOnTop(u"xcb"));
    EXPECT_TRUE(session::platformKeepsWindowsOnTop(u"offscreen"));
    EXPECT_FALSE(session::platformKeepsWindowsOnTop(u"wayland"));
    EXPECT_FALSE(session::platformKeepsWindowsOnTop(u"wayland-egl"));
}

}  // namespace
