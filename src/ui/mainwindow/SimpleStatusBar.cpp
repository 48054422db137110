#include "ui/mainwindow/SimpleStatusBar.h"

#include <QLabel>

SimpleStatusBar::SimpleStatusBar(QWidget* parent) : QStatusBar(parent), panel_(new QLabel(this))
{
    // The window has a fixed size: there is nothing to grip.
    setSizeGripEnabled(false);
    panel_->setObjectName(QStringLiteral("StatusBarText"));
    panel_->setTextFormat(Qt::PlainText);
    addWidget(panel_, 1);
}

QString SimpleStatusBar::SimpleText() const
{
    return panel_->text();
}

void SimpleStatusBar::setSimpleText(const QString& text)
{
    panel_->setText(text);
    panel_->setAccessibleName(text);
}
