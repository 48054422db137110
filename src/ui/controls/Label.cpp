#include "ui/controls/Label.h"

#include <QEvent>

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A bold caption is wider than a regular one.
    if (event->type() == QEvent::FontChange) adjustSize();
}
