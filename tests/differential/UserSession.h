#pragma once

#include "soak/SoakRandom.h"

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

// A user at the program's main window: random actions through real input (clicks, keys, drags,
// the wheel, picks in the lists, the File menu's commands), from the project's seeded chance.
//
// Every action draws the same numbers whatever the program shows, so a seed gives the same
// actions with any build; what the program shows only decides whether an action reaches its
// control (a disabled control is not reached). The controls are found by what is on the screen:
// the calculator's by their accessible names, the commands by their captions in the File menu.
class UserSession {
  public:
    UserSession(QWidget* mainWindow, SoakRandom& r);

    // One random action; returns what it did, in words enough to replay it.
    QString Act();
    // Closes the main window as a user does: with Exit, with its shortcut, or with the close box.
    QString Close();

    // What went wrong with the session itself (a control that could not be found), not with the
    // program.
    const QStringList& Broken() const { return broken_; }

  private:
    template <class Widget>
    Widget* Find(const char* accessibleName);
    QAction* FileCommand(const char* caption);
    QString Unreached(const QString& what, const QWidget* control) const;

    void MakeActive();
    QWidget* FocusFor(QWidget* control, bool byMouse);
    void Leave();
    void TypeInto(QWidget* field, const QString& text);

    QString KeyOnSlider();
    QString DragSlider();
    QString Wheel();
    QString ClickLock();
    QString PickAudio();
    QString Options();
    QString EnterVideo();
    QString EnterSize();
    QString Enter(const char* field, const QString& text);
    QString ClickArrow(const char* field, const char* arrows);
    QString EditTime();
    QString Copy();
    QString Command(const char* caption);

    QWidget* mainWindow_;
    SoakRandom& r_;
    QStringList broken_;
};
