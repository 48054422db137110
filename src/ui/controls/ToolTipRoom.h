#pragma once

#include "core/text/TextRoom.h"

class QFont;
class QRect;
class QWidget;

// How much a tooltip in `font` holds on a screen whose free area (without panels and docks) is
// `available`: the lines that fit its height, and the characters a name may take, a little less
// than half its width, so that the figures beside a name stay on the screen too.
TextRoom toolTipRoom(const QRect& available, const QFont& font);
// The same for tooltips in their own font on the screen `widget` is on.
TextRoom toolTipRoomNear(const QWidget* widget);
