#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The program's look, each fact written once: the accent colour, the form font and bold text.

// The accent, #BFBD0F: the main window's text, the title strip's band, the about dialog's
// captions and links, and the field of a rejected entry.
QColor accentColor();

// The font the windows are laid out in, in fixed pixels: Tahoma 8 pt, 11 pixels at the 96 dpi
// the layout is drawn for, in any host.
QFont formFont();

// Sets the widget's font to its current one in bold.
void makeBold(QWidget* widget);

// The desktop's own text colours for a widget that stands on the desktop's colours (the menu bar,
// the status bar) inside a window whose text is in the accent.
void useSystemText(QWidget* widget);
