#pragma once

#include <QAction>

// A menu entry with a caption of its own that otherwise stands for `action`: it shows the
// action's icon, check mark, enabled and visible state, and choosing it runs the action. The
// shortcut stays with the action alone: a copy would make the key ambiguous.
class MenuEntry : public QAction {
    Q_OBJECT

  public:
    MenuEntry(const QString& caption, QAction* action, QObject* parent);

  private:
    void follow();

    QAction* m_action;
};
