#pragma once

#include <QString>

#include <memory>

class QWidget;

// The whole program started in this process the way its start-up starts it (the main window and
// the calculator joined, the saved state read from `settingsFile`, the main window shown) and
// ended the way its shutdown ends it. The one place of the differential run that knows the
// classes and members of the program: a change of their names is a change of this pair of files.
class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const QString& settingsFile);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    QWidget* MainWindow() const;

    // What follows the close of the main window (its Exit command, its shortcut, its close box):
    // the settings file is written and the windows go. Ends a program still open as well.
    void End();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
