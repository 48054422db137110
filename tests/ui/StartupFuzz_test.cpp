// The program's two windows started from random and damaged settings files, the way start-up
// builds them, shown, and closed the way shutdown closes them. Whatever the file holds: nothing
// crashes (the sanitizer build turns any undefined arithmetic into a failure), the window can be
// taken hold of on the screen, the calculator stands in a consistent state with every slider
// within its range, and the saved file holds what the windows showed while every line that is not
// theirs comes through unchanged. VELT_STARTUP_SEED=<n> replays another set of files,
// VELT_STARTUP_FILES=<n> sets how many; a failure prints the seed, the file's number and bytes.
#include "app/Host.h"
#include "soak/CalculatorInvariants.h"
#include "soak/SoakRandom.h"
#include "support/ErrorRecorder.h"
#include "support/IniFile.h"
#include "support/WindowGrip.h"
#include "ui/KeptLines.h"
#include "ui/RandomSettingsFile.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint64_t kDefaultSeed = 20261216;
constexpr std::uint64_t kDefaultFiles = 60;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value a key reads as, or nothing where it reads as no number: two reads with different
// defaults agree only on a value that is there.
std::optional<int> Stored(const QString& path, const char* section, const char* key)
{
    const IniFile ini(path);
    const int value = ini.readInteger(QLatin1String(section), QLatin1String(key), 0);
    if (value != 0 || ini.readInteger(QLatin1String(section), QLatin1String(key), 1) == 0)
        return value;
    return std::nullopt;
}

struct Written {
    const char* section;
    const char* key;
    int value;
};

class StartupFuzz : public ::testing::Test {
  protected:
    QString Path() const { return m_dir.filePath(QStringLiteral("vantor-velt.ini")); }

    // Everything wrong with one start from `content`, one line each.
    QStringList StartAndStop(const QByteArray& content)
    {
        QStringList broken;
        {
            QFile file(Path());
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return {QStringLiteral("the file could not be prepared")};
        }
        m_errors.Clear();
        const int chosenLock = Stored(Path(), "Velt", "LockButton").value_or(0);

        auto host = std::make_unique<Host>(Path());
        MainWindow* mainWindow = &host->mainWindow();
        CalculatorPanel* calculator = &host->calculator();
        runGuarded([&] { host->start(); });
        mainWindow->show();
        if (!QTest::qWaitForWindowExposed(mainWindow))
            broken << QStringLiteral("the main window was never shown");

        if (!GripOnScreen(*mainWindow)) {
            const QRect frame = mainWindow->frameGeometry();
            broken << QStringLiteral("the window's title bar is off the screen: frame %1,%2 %3x%4")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height());
        }
        broken << soak::CheckCalculator(*calculator, chosenLock);
        for (const QString& message : m_errors.Messages()) {
            if (!soak::FailureAllowed(*calculator, message))
                broken << QStringLiteral("reported: ") + message;
        }

        const VeltSettings shown = calculator->calculator().currentSettings();
        const QPoint position = mainWindow->geometry().topLeft();
        const Written written[] = {{"Velt", "AudioStreams", shown.audioStreams},
                                   {"Velt", "AudioFormat", shown.audioFormat},
                                   {"Velt", "AudioBitrate", shown.audioBitrate},
                                   {"Velt", "VideoBitrate", shown.videoBitrate},
                                   {"Velt", "V-MAX", shown.videoMax},
                                   {"Velt", "Length", shown.length},
                                   {"Velt", "L-MAX", shown.lengthMax},
                                   {"Velt", "FPS", shown.fps},
                                   {"Velt", "FileSize", shown.fileSize},
                                   {"Velt", "S-MAX", shown.fileSizeMax},
                                   {"Velt", "LockButton", shown.lockButton},
                                   {"Main", "Slim", mainWindow->isSlim()},
                                   {"Main", "StayOnTop", mainWindow->staysOnTop()},
                                   {"Main", "Left", position.x()},
                                   {"Main", "Top", position.y()}};

        host->save();
        host.reset();
        for (const QString& message : m_errors.Messages()) {
            if (message.startsWith(QStringLiteral("Unable to write")))
                broken << QStringLiteral("reported at shutdown: ") + message;
        }
        for (const Written& w : written) {
            const std::optional<int> saved = Stored(Path(), w.section, w.key);
            if (saved != w.value) {
                broken << QStringLiteral("%1 %2 saved as %3, shown as %4")
                              .arg(w.section, w.key,
                                   saved ? QString::number(*saved) : QStringLiteral("nothing"))
                              .arg(w.value);
            }
        }
        broken << startup::LinesNotKept(content, ReadAll(Path()));
        return broken;
    }

    QTemporaryDir m_dir;
    ErrorRecorder m_errors;
};

TEST_F(StartupFuzz, AnySettingsFileStartsAConsistentReachableWindowAndSavesOnlyItsOwnKeys)
{
    ASSERT_TRUE(m_dir.isValid());
    const std::uint64_t seed = NumberFromEnvironment("VELT_STARTUP_SEED", kDefaultSeed);
    const auto files = NumberFromEnvironment("VELT_STARTUP_FILES", kDefaultFiles);
    SoakRandom r(seed);
    startup::RandomSettingsFile maker(r);
    for (std::uint64_t n = 1; n <= files; ++n) {
        const QByteArray content = maker.Make();
        const QStringList broken = StartAndStop(content);
        ASSERT_TRUE(broken.isEmpty())
            << "VELT_STARTUP_SEED=" << seed << ", file #" << n << ":\n"
            << broken.join(QLatin1Char('\n')).toStdString() << "\nthe file:\n"
            << startup::Readable(content, true).toStdString();
    }
}

}  // namespace
