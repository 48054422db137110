#pragma once

#include <QColor>

class QWidget;

// The calculator's lists and number fields are light fields with black text, as their colours
// are part of the design (the video field turns olive on a rejected entry): they take the style's
// standard light colours whatever the desktop's theme, so black text stays readable on a dark one.
void useFieldLook(QWidget* widget);

// The colour of a field that holds an accepted value.
QColor normalFieldColor();

// The dark green of a section the user sets, and the red-brown of the locked one.
QColor freeSectionColor();
QColor lockedSectionColor();
