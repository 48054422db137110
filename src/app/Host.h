#pragma once

#include "core/settings/ProgramSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class CalculatorPanel;
class MainWindow;
class VideoFileIntakeView;

// The program's one host: it makes the main window and the calculator panel and joins them (the
// panels, the window's title and size, the status hint, the Options command, the about dialog's
// maker data, the first-start greeting). Neither knows the other; nothing below this layer knows
// either of them together.
//
// Their destructors write nothing: every way the program ends goes through save().
class Host {
  public:
    // Reads the settings file, then makes the main window from its section, then the calculator.
    // An empty settings file name stands for the program's own file
    // (core/settings/SettingsFileName.h): the path is resolved here, once.
    explicit Host(const QString& settingsFileName = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Joins the calculator to the main window and restores the calculator's state as read. On a
    // first start (no settings file yet) the about dialog greets the user, modally, before
    // anything else shows.
    void start();

    enum class Failures { Reported, Silent };
    // Makes the settings file's folder where it is missing, then writes the calculator's section
    // of the file, then the main window's, each on its own so that a failure of one leaves the
    // other written. A failure is reported through the error report, or ignored when there is no
    // screen left to show it on.
    void save(Failures failures = Failures::Reported);
    // Whether a save is under way, which it only is for a while when it shows an error box.
    bool isSaving() const { return m_saving; }
    // The session ends while a save's error box is open: the rest of that save reports nothing
    // more, since no one is left to answer a box, and neither does any later one.
    void silenceFailures() { m_silenced = true; }

    // The files and folders named on the command line, read once the window is up as one set,
    // as a drop is.
    void openVideoFiles(const QList<QByteArray>& fileNames);

    MainWindow& mainWindow() const { return *m_mainWindow; }
    CalculatorPanel& calculator() const { return *m_calculator; }

  private:
    void joinPanels();
    void fillAboutDialog();

    // The settings file, read before either window is made: each is made or restored from it.
    const ProgramSettings m_settings;
    // Destroyed in reverse: the calculator lends the main window its panels and takes them back.
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<CalculatorPanel> m_calculator;
    // Takes video files into the calculator (VideoFileIntake, with its widgets) and reports in
    // the window's status line.
    std::unique_ptr<VideoFileIntakeView> m_videoFiles;
    bool m_saving = false;
    bool m_silenced = false;
};
