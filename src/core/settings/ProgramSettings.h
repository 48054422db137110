#pragma once

#include "core/settings/SettingsKeys.h"

#include <QString>

// The program's settings file and what it holds, owned by the program's host: read once as the
// program starts, in one pass over the file, and written section by section as it ends. The
// widgets get their values from it and give them back; only this object reads and writes the
// file (core/settings/SettingsKeys.h declares its keys).
class ProgramSettings {
  public:
    // Reads both sections of `fileName`, the path the host resolved. A file that is missing or
    // cannot be read, like a missing section or key, gives the keys' defaults; nothing is
    // reported, and nothing is created.
    explicit ProgramSettings(QString fileName);

    const QString& fileName() const { return m_fileName; }
    // Whether the file exists now: a first start finds none.
    bool fileExists() const;

    // What the file held when it was read.
    const WindowSettings& window() const { return m_window; }
    const CalculatorSettings& calculator() const { return m_calculator; }

    // Each writes its section in one replacement of the file, creating it when it is missing and
    // keeping every other line as it was. Throws IniWriteError when the file cannot be written,
    // leaving it as it was: a section is written whole or not at all.
    void saveCalculator(const CalculatorSettings& settings) const;
    // An edge is always written: a window knows where it stands.
    void saveWindow(const WindowSettings& settings) const;

  private:
    const QString m_fileName;
    WindowSettings m_window;
    CalculatorSettings m_calculator;
};
