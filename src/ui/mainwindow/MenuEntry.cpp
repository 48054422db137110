#include "ui/mainwindow/MenuEntry.h"

MenuEntry::MenuEntry(const QString& caption, QAction* action, QObject* parent)
    : QAction(caption, parent), m_action(action)
{
    follow();
    connect(m_action, &QAction::changed, this, &MenuEntry::follow);
    // The entry's own check toggle is overwritten by Follow as soon as the action has run.
    connect(this, &QAction::triggered, m_action, &QAction::trigger);
}

void MenuEntry::follow()
{
    setIcon(m_action->icon());
    setCheckable(m_action->isCheckable());
    setChecked(m_action->isChecked());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}
