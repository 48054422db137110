#pragma once

#include <QList>
#include <QRect>

// Where a top-level window may stand: a position from the settings file is kept wherever the user
// can still take hold of the window, and moved only where no screen would show its grip.

// A stored coordinate comes within the range a window's geometry can hold as it is read
// (SettingsKeys::kLeft, kTop), so that adding a width, a frame or a screen offset to it cannot
// overflow.

// `frame` (the window with its window-manager frame) as it may stay, or moved onto one screen.
// It stays while its grip, the band of `gripHeight` pixels across its top by which it is dragged,
// lies wholly on the screens' available areas `areas`, also where the rest of it reaches below a
// screen's bottom edge or spans two screens. Otherwise it goes, as a whole where it fits and with
// its top left corner first where it does not, onto the area that holds most of it, or onto
// `areas.first()` (the primary screen's) when none does. Without areas nothing can be judged and
// `frame` is kept.
QRect reachableFrame(const QRect& frame, int gripHeight, const QList<QRect>& areas);
