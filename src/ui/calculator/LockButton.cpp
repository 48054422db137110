#include "ui/calculator/LockButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class LockButtonAccessible : public QAccessibleWidget {
  public:
    explicit LockButtonAccessible(LockButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // Screen readers announce a toggle that is on by one or the other.
        state.checked = button()->isLocked();
        // isDown covers the time the button is held, before a click has changed the lock.
        state.pressed = button()->isLocked() || button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(toggleAction());
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (!widget()->isEnabled()) return;
        // The click a mouse would make, through the same handler.
        if (actionName == pressAction() || actionName == toggleAction()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

  private:
    LockButton* button() const { return static_cast<LockButton*>(widget()); }
};

QAccessibleInterface* makeLockButtonAccessible(const QString&, QObject* object)
{
    auto* button = qobject_cast<LockButton*>(object);
    return button ? new LockButtonAccessible(button) : nullptr;
}

}  // namespace

LockButton::LockButton(const QString& accessibleName, QWidget* parent)
    : QPushButton(QStringLiteral("?"), parent)
{
    // Only consulted while a screen reader is listening.
    static const bool installed = [] {
        QAccessible::installFactory(makeLockButtonAccessible);
        return true;
    }();
    (void)installed;
    setAccessibleName(accessibleName);
}

void LockButton::setLocked(bool locked)
{
    setText(locked ? QStringLiteral("=") : QStringLiteral("?"));
    // Setting the present state again sends no event, so screen readers hear real changes only.
    if (locked == m_locked) return;
    m_locked = locked;
    QAccessible::State changed;
    // These flags name the states that changed, not their new values, so they are true for
    // unlocking as well.
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
