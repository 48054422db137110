#include "ui/mainwindow/StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_panel(new QLabel(this))
{
    // The window has a fixed size: there is nothing to grip.
    setSizeGripEnabled(false);
    m_panel->setObjectName(QStringLiteral("statusText"));
    m_panel->setTextFormat(Qt::PlainText);
    addWidget(m_panel, 1);
}

QString StatusBar::simpleText() const
{
    return m_panel->text();
}

void StatusBar::setSimpleText(const QString& text)
{
    m_panel->setText(text);
    m_panel->setAccessibleName(text);
}
