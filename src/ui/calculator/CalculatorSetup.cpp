// The calculator's start and what it keeps between runs.
#include "ui/calculator/CalculatorPanel.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "ui/calculator/EncoderFigureMenus.h"
#include "ui/controls/ErrorReport.h"

namespace {

// Carries eleven integers between one section of the settings file and the calculator, with
// VeltSettings as the go-between in both directions. Loading and saving resolve the file name
// alike and spell out the same keys separately, so a key renamed on one side only would no longer
// bring back its saved value. Start-up creates the number fields, loads, then refreshes the
// displays.
const QString kSection = QStringLiteral("Velt");

}  // namespace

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
    const IniSection ini(m_settingsFile, kSection);
    VeltSettings s;
    for (const VeltSettingsKey& key : kVeltSettingsKeys)
        s.*key.field = ini.readInteger(QString::fromLatin1(key.key), s.*key.field);
    m_calculator.applySettings(s);
    // A key of its own that a program without the choice never reads and keeps as it stands.
    m_figureMenus->showContainer(
        storedEncoderContainer(ini.readText(QString::fromLatin1(kEncoderContainerKey))));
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
    for (const VeltSettingsKey& key : kVeltSettingsKeys)
        ini.writeInteger(QString::fromLatin1(key.key), s.*key.field);
    if (const std::optional<Container> chosen = m_figureMenus->chosenContainer()) {
        ini.writeText(QString::fromLatin1(kEncoderContainerKey),
                      storedEncoderContainerValue(*chosen));
    }
    ini.save();
}
