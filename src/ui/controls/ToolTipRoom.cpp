#include "ui/controls/ToolTipRoom.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {

// The tooltip's frame and its text's margins, with a few pixels to spare.
constexpr int kFrame = 16;
// A table row has a pixel of padding above and below its line.
constexpr int kRowPadding = 2;
// The part of the width, in percent, a name may take: the rest holds the figures beside it.
constexpr int kNameShare = 45;
// The most paragraphs a tooltip of the program has: the space Qt's rich text keeps between two
// of them, less than a line, is set aside for each as a whole line.
constexpr int kParagraphs = 10;

}  // namespace

TextRoom toolTipRoom(const QRect& available, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int line = metrics.lineSpacing() + kRowPadding;
    const int paragraphSpacing = kParagraphs * line;
    TextRoom room;
    room.lines = std::max((available.height() - kFrame - paragraphSpacing) / line, 1);
    // Counted in the widest Latin letter, so that a name of any letters keeps to its share.
    const int widest = std::max(metrics.horizontalAdvance(QLatin1Char('W')), 1);
    room.nameCharacters = std::max(available.width() * kNameShare / 100 / widest, 8);
    return room;
}

TextRoom toolTipRoomNear(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return toolTipRoom(screen->availableGeometry(), QToolTip::font());
}
