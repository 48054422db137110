// The calculator's start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "ui/controls/ErrorReport.h"

namespace {

const QString kSection = QStringLiteral("Velt");

}  // namespace

void CalculatorPanel::resetQuantities()
{
    m_calculator.setTotalBitrate(1.0);
    m_calculator.setAudioBitrate(1.0);
    m_calculator.setVideoBitrate(1.0);
    m_calculator.setLength(1.0);
    m_calculator.setFileSize(1.0);
}

void CalculatorPanel::restore()
{
    createNumberFields();
    loadSettings();
    bringDisplaysUpToDate();
}

void CalculatorPanel::loadSettings()
{
    const IniSection ini(m_settingsFile, kSection);
    const VeltSettings defaults;
    const auto read = [&](const char* key, int fallback) {
        return ini.readInteger(QString::fromLatin1(key), fallback);
    };
    VeltSettings s;
    s.audioStreams = read("AudioStreams", defaults.audioStreams);
    s.audioFormat = read("AudioFormat", defaults.audioFormat);
    s.audioBitrate = read("AudioBitrate", defaults.audioBitrate);
    s.videoBitrate = read("VideoBitrate", defaults.videoBitrate);
    s.videoMax = read("V-MAX", defaults.videoMax);
    s.length = read("Length", defaults.length);
    s.fps = read("FPS", defaults.fps);
    s.lengthMax = read("L-MAX", defaults.lengthMax);
    s.fileSize = read("FileSize", defaults.fileSize);
    s.fileSizeMax = read("S-MAX", defaults.fileSizeMax);
    s.lockButton = read("LockButton", defaults.lockButton);
    m_calculator.applySettings(s);
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void CalculatorPanel::bringDisplaysUpToDate()
{
    m_calculator.bringUpToDate([](const std::function<void()>& step) { runGuarded(step); });
}

void CalculatorPanel::saveSettings()
{
    IniSectionWriter ini(m_settingsFile, kSection);
    const VeltSettings s = m_calculator.currentSettings();
    const auto write = [&](const char* key, int value) {
        ini.writeInteger(QString::fromLatin1(key), value);
    };
    write("AudioStreams", s.audioStreams);
    write("AudioFormat", s.audioFormat);
    write("AudioBitrate", s.audioBitrate);
    write("VideoBitrate", s.videoBitrate);
    write("V-MAX", s.videoMax);
    write("Length", s.length);
    write("L-MAX", s.lengthMax);
    write("FPS", s.fps);
    write("FileSize", s.fileSize);
    write("S-MAX", s.fileSizeMax);
    write("LockButton", s.lockButton);
    ini.save();
}
