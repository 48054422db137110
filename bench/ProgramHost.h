#pragma once

// The program as it runs after start-up: the main window hosting the calculator, shown, with a
// settings file in a private folder (so there is no first-start about dialog, and shutdown writes
// nowhere near the real program). Benchmarks restore a state into it, then act as a user would.
#include "app/Host.h"
#include "core/settings/SettingsKeys.h"
#include "support/CalculatorControls.h"
#include "ui/calculator/CalculatorPanel.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DropDownList;
class QAbstractButton;
class Slider;

class ProgramHost {
  public:
    ProgramHost();
    ~ProgramHost();
    ProgramHost(const ProgramHost&) = delete;
    ProgramHost& operator=(const ProgramHost&) = delete;

    CalculatorPanel& Velt() { return m_host->calculator(); }
    // Its controls, found once: no action's time includes looking them up.
    const CalculatorControls& Controls() const { return *m_controls; }

    // Restores `settings` as a start of the program would (from an unlocked calculator), closes
    // the options panel, and lets the window catch up with the repaints this caused.
    void Start(const VeltSettings& settings);

    // A drag of the slider's knob to `position`: Qt reports it exactly as a mouse move.
    static void UserMoves(Slider* slider, int position);
    // A pick in a list's drop-down, reported by Qt as a user's change of the current item.
    static void UserPicks(DropDownList* list, int index);
    // A left-button press and release on the button.
    static void UserClicks(QAbstractButton* button);

    // Does what the event loop does after an action before the next input: handles the events
    // the action posted, then paints what it left to repaint. The platform asks for that paint a
    // few milliseconds later, by a timer; here it happens at once, so that each action starts
    // from a window with nothing left to paint.
    void CatchUp();

    // Failures the handlers reported since the last Start.
    const QStringList& Errors() const { return m_errors; }

  private:
    QTemporaryDir m_folder;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<CalculatorControls> m_controls;
    QStringList m_errors;
};
