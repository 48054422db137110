#include "core/settings/ProgramSettings.h"

#include "core/calculator/FittedBitrate.h"
#include "core/settings/IniNumber.h"
#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/WholeFile.h"

#include <QFileInfo>

#include <utility>

namespace {

template <class T>
QString keyName(const SettingKey<T>& key)
{
    return QString::fromLatin1(key.name);
}

int read(const IniSection& ini, const SettingKey<int>& key)
{
    return key.bounds.bounded(ini.readInteger(keyName(key), key.defaultValue));
}

bool read(const IniSection& ini, const SettingKey<bool>& key)
{
    return ini.readBool(keyName(key), key.defaultValue);
}

// Nothing unless the file holds a whole number for the key.
std::optional<int> read(const IniSection& ini, const SettingKey<std::optional<int>>& key)
{
    const std::optional<QByteArray> text = ini.readText(keyName(key));
    if (!text) return key.defaultValue;
    const std::optional<int> stored = parseIniInteger(*text);
    if (!stored) return key.defaultValue;
    return key.bounds.bounded(*stored);
}

template <class Values, class T, std::size_t N>
void readFields(const IniSection& ini, const std::array<SettingField<Values, T>, N>& fields,
                Values& values)
{
    for (const SettingField<Values, T>& field : fields) values.*field.field = read(ini, *field.key);
}

template <class Values, class T, std::size_t N>
void writeFields(const std::array<SettingField<Values, T>, N>& fields, const Values& values,
                 const auto& write)
{
    for (const SettingField<Values, T>& field : fields)
        write(keyName(*field.key), values.*field.field);
}

}  // namespace

ProgramSettings::ProgramSettings(QString fileName) : m_fileName(std::move(fileName))
{
    const WholeFile file(m_fileName);
    const IniSection main =
        IniSection::ofText(file.contents(), QString::fromLatin1(SettingsKeys::kMainSection));
    readFields(main, SettingsKeys::kWindowFlags, m_window);
    readFields(main, SettingsKeys::kWindowEdges, m_window);

    const IniSection velt =
        IniSection::ofText(file.contents(), QString::fromLatin1(SettingsKeys::kVeltSection));
    readFields(velt, SettingsKeys::kVeltNumbers, m_calculator.values);
    if (const std::optional<QByteArray> container =
            velt.readText(keyName(SettingsKeys::kContainer))) {
        m_calculator.encoderContainer = storedEncoderContainer(container);
    }
}

bool ProgramSettings::fileExists() const
{
    return QFileInfo::exists(m_fileName);
}

void ProgramSettings::saveCalculator(const CalculatorSettings& settings) const
{
    IniSectionWriter ini(m_fileName, QString::fromLatin1(SettingsKeys::kVeltSection));
    writeFields(SettingsKeys::kVeltNumbers, settings.values,
                [&](const QString& key, int value) { ini.writeInteger(key, value); });
    if (settings.encoderContainer) {
        ini.writeText(keyName(SettingsKeys::kContainer),
                      storedEncoderContainerValue(*settings.encoderContainer));
    }
    ini.save();
}

void ProgramSettings::saveWindow(const WindowSettings& settings) const
{
    IniSectionWriter ini(m_fileName, QString::fromLatin1(SettingsKeys::kMainSection));
    writeFields(SettingsKeys::kWindowFlags, settings,
                [&](const QString& key, bool value) { ini.writeBool(key, value); });
    writeFields(SettingsKeys::kWindowEdges, settings,
                [&](const QString& key, const std::optional<int>& edge) {
                    ini.writeInteger(key, edge.value_or(0));
                });
    ini.save();
}
