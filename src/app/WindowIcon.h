#pragma once

#include <QIcon>

// The program's icon for its windows, from the application icon's SVG. The window system is
// handed the icon at 16, 32, 64 and 128 pixels when the main window is created: on a screen at
// scale 1 these are the pictures the build drew from the SVG, exactly as the SVG icon draws
// them; on a scaled screen, where those sizes are drawn at other resolutions, it is the SVG icon
// itself. Needs the application object. On Windows it is the icon's pictures rendered at build
// time, at every size and at scale 1 and 2.
QIcon windowIcon();
