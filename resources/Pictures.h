#pragma once

#include <QIcon>
#include <QRectF>
#include <QStringView>

class QPainter;

// The program's pictures by name, a resource path without its extension ("calculator/copy").
// The Linux build draws them from their SVG, or takes the drawings the build made of it where it
// has them (DrawnPictures.h); the Windows build, which has no Qt SVG, takes PNGs the build
// rendered from the same SVG, at every size the windows use, at scale 1 and 2.
QIcon PictureIcon(QStringView name);

// Draws the picture into `target` of a painter (a window's own drawing, not an icon).
void PaintPicture(QPainter& painter, QStringView name, const QRectF& target);
