#pragma once

#include <QIcon>
#include <QStringView>

// Pictures the Linux build drew from their SVG at build time, in the pixel sizes the main window
// takes them in at start, kept as bare premultiplied pixels ("desktop/org.example.VantorVelt"
// holds 16, 32, 64 and 128 pixels; "calculator/copy" 16 and 32, its 16 at scale 1 and 2).
// Taking them costs a copy: parsing and drawing the SVG, or decoding a PNG, at every start costs
// more than a window's own controls do.
//
// The icon of `name` with its drawn sizes, smallest first; a null icon where nothing was drawn
// for it or a drawing is damaged, so that the caller takes the SVG.
QIcon DrawnIcon(QStringView name);
