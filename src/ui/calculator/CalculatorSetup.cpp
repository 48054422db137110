// The calculator's start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/SettingsFileName.h"
#include "ui/controls/ErrorReport.h"

namespace {

// Carries eleven integers between one section of the settings file and the calculator, with
// VeltSettings as the go-between in both directions. Loading and saving resolve the file name
// alike and spell out the same keys separately, so a key renamed on one side only would no longer
// bring back its saved value. Start-up creates the number fields, loads, then refreshes the
// displays.
const QString kSection = QStringLiteral("Velt");

}  // namespace

QString CalculatorPanel::settingsFile() const
{
    return m_settingsFileName.isEmpty() ? SettingsFileName() : m_settingsFileName;
}

void CalculatorPanel::resetQuantities()
{
    // One rather than zero, since length and total bitrate serve as divisors when another quantity
    // is computed.
    m_calculator.setTotalBitrate(1.0);
    m_calculator.setAudioBitrate(1.0);
    m_calculator.setVideoBitrate(1.0);
    m_calculator.setLength(1.0);
    m_calculator.setFileSize(1.0);
}

void CalculatorPanel::restore()
{
    // Must come first: showSection writes into both number fields without a null check.
    createNumberFields();
    loadSettings();
    bringDisplaysUpToDate();
}

void CalculatorPanel::loadSettings()
{
    const IniSection ini(settingsFile(), kSection);
    // A default-constructed VeltSettings supplies every key's fallback, so no default is repeated
    // here.
    const VeltSettings defaults;
    const auto read = [&](const char* key, int fallback) {
        return ini.ReadInteger(QString::fromLatin1(key), fallback);
    };
    VeltSettings s;
    s.AudioStreams = read("AudioStreams", defaults.AudioStreams);
    s.AudioFormat = read("AudioFormat", defaults.AudioFormat);
    s.AudioBitrate = read("AudioBitrate", defaults.AudioBitrate);
    s.VideoBitrate = read("VideoBitrate", defaults.VideoBitrate);
    s.VideoMax = read("V-MAX", defaults.VideoMax);
    s.Length = read("Length", defaults.Length);
    s.FPS = read("FPS", defaults.FPS);
    s.LengthMax = read("L-MAX", defaults.LengthMax);
    s.FileSize = read("FileSize", defaults.FileSize);
    s.FileSizeMax = read("S-MAX", defaults.FileSizeMax);
    s.LockButton = read("LockButton", defaults.LockButton);
    // Handed over only once all keys are read, so an exception while reading leaves the calculator
    // untouched.
    m_calculator.applySettings(s);
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void CalculatorPanel::bringDisplaysUpToDate()
{
    // The calculator chooses the steps and passes each to this lambda, which keeps error reporting
    // on the widget side.
    m_calculator.bringUpToDate([](const std::function<void()>& step) { RunGuarded(step); });
}

void CalculatorPanel::saveSettings()
{
    IniSectionWriter ini(settingsFile(), kSection);
    const VeltSettings s = m_calculator.currentSettings();
    const auto write = [&](const char* key, int value) {
        ini.WriteInteger(QString::fromLatin1(key), value);
    };
    write("AudioStreams", s.AudioStreams);
    write("AudioFormat", s.AudioFormat);
    write("AudioBitrate", s.AudioBitrate);
    write("VideoBitrate", s.VideoBitrate);
    write("V-MAX", s.VideoMax);
    write("Length", s.Length);
    write("L-MAX", s.LengthMax);
    write("FPS", s.FPS);
    write("FileSize", s.FileSize);
    write("S-MAX", s.FileSizeMax);
    write("LockButton", s.LockButton);
    // The collected values reach the file here; an IniWriteError is not caught and goes to the
    // caller.
    ini.Save();
}
