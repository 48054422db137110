#pragma once

#include <QString>

class QFontMetrics;

// A status line's text as it fits `width` pixels in `metrics`: whole where it fits, else cut
// after its last whole word that fits, with "…" (never in the middle of a word). The text's
// parts are separated by " — ", the first naming what the rest tells of (a file's name): a first
// part that would take more than half the width is shortened in its middle, so that the facts
// after it still show. Only a first word wider than the line itself is shortened in its middle.
QString fittedStatusText(const QString& text, const QFontMetrics& metrics, int width);

// The tooltip of a status text: the whole `text` above `detail` (plain or rich text), or the
// text alone where there is no detail.
QString wholeStatusToolTip(const QString& text, const QString& detail);
