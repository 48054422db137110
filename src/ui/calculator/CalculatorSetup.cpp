// The calculator's start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/SettingsFileName.h"

namespace {

const QString kSection = QStringLiteral("Velt");

}  // namespace

QString CalculatorPanel::settingsFile() const
{
    return m_settingsFileName.isEmpty() ? SettingsFileName() : m_settingsFileName;
}

void CalculatorPanel::resetQuantities()
{
    setTotalBitrate(1.0);
    setAudioBitrate(1.0);
    setVideoBitrate(1.0);
    setLength(1.0);
    setFileSize(1.0);
}

void CalculatorPanel::restore()
{
    createNumberFields();
    loadSettings();
    bringDisplaysUpToDate();
}

void CalculatorPanel::loadSettings()
{
    const IniSection ini(settingsFile(), kSection);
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
    applySettings(s);
}

void CalculatorPanel::saveSettings()
{
    IniSectionWriter ini(settingsFile(), kSection);
    const VeltSettings s = currentSettings();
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
    ini.Save();
}
