#include "ui/mainwindow/MenuEntry.h"

MenuEntry::MenuEntry(const QString& caption, QAction* action, QObject* parent)
    : QAction(caption, parent), action_(action)
{
    Follow();
    connect(action_, &QAction::changed, this, &MenuEntry::Follow);
    // The entry's own check toggle is overwritten by Follow as soon as the action has run.
    connect(this, &QAction::triggered, action_, &QAction::trigger);
}

void MenuEntry::Follow()
{
    setIcon(action_->icon());
    setCheckable(action_->isCheckable());
    setChecked(action_->isChecked());
    setEnabled(action_->isEnabled());
    setVisible(action_->isVisible());
}
