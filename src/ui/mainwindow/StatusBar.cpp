#include "ui/mainwindow/StatusBar.h"

#include "ui/controls/StatusText.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_panel(new QLabel(this))
{
    // The window has a fixed size: there is nothing to grip.
    setSizeGripEnabled(false);
    m_panel->setObjectName(QStringLiteral("statusText"));
    m_panel->setTextFormat(Qt::PlainText);
    // The panel takes the width the bar has, whatever its text: the text is fitted to it.
    m_panel->setSizePolicy(QSizePolicy::Ignored, m_panel->sizePolicy().verticalPolicy());
    m_panel->installEventFilter(this);
    addWidget(m_panel, 1);
}

void StatusBar::setSimpleText(const QString& text)
{
    m_text = text;
    m_panel->setAccessibleName(text);
    showFitted();
}

QString StatusBar::shownText() const
{
    return m_panel->text();
}

QString StatusBar::toolTipText() const
{
    return m_panel->text() == m_text ? toolTip() : wholeStatusToolTip(m_text, toolTip());
}

void StatusBar::showFitted()
{
    // Hidden, the panel has no width of its own yet: the text is fitted when it is shown, once.
    if (!m_panel->isVisible()) {
        m_panel->setText(m_text);
        return;
    }
    const int width = m_panel->contentsRect().width() - 2 * m_panel->margin();
    m_panel->setText(fittedStatusText(m_text, m_panel->fontMetrics(), width));
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
         event->type() == QEvent::Show))
        showFitted();
    return QStatusBar::eventFilter(watched, event);
}

bool StatusBar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QStatusBar::event(event);
    const QString tip = toolTipText();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    return true;
}
