#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class DropDownList;
class Label;
class Panel;
class QWidget;

// What every part of the calculator's form makes the same way: its named controls, each with the
// object name the tests find it by and the name a screen reader gives it.

template <class Widget>
Widget* named(Widget* widget, const QString& name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A caption at a fixed place, named by its own text.
Label* makeCaption(QWidget* parent, const QString& name, const QString& caption, int left, int top);

// A list of fixed items in the calculator's field look.
DropDownList* makeList(QWidget* parent, const QString& name, const QString& accessibleName,
                       const QStringList& items, const QRect& bounds);

// The form's panels are laid out in fixed pixels for Tahoma 8 pt, 11 pixels at 96 dpi, and keep
// it in any host. Set on each panel before anything is put on it, so that every control is
// measured in it from the start, and inherited rather than set control by control: a font set
// on a list makes it build its pop-up at once, which most runs never open.
void useFormFont(Panel* panel);
