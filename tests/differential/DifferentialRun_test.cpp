// The whole program, started from random settings files and driven through random user sessions,
// must leave the very settings files, byte for byte, that an earlier build left after the same
// sessions (settings_before.txt, made once and never again from a later build): a change in the
// code's structure must not change what the program does.
//
// The routine run repeats the first 100 sessions, whose files the transcript holds byte for byte;
// VELT_DIFF_SESSIONS=400 repeats all it holds, the later ones by their files' digests.
// VELT_DIFF_ACTIONS=<n> and VELT_DIFF_SEED=<n> run sessions that no transcript holds, for a
// comparison of two builds by hand: VELT_DIFF_TRANSCRIPT=<path> writes this run's transcript
// there (as the transcript holds sessions, or every file in full with VELT_DIFF_FULL=1).
// A difference names the first session that differs, its actions and both files.
#include "differential/ProgramUnderTest.h"
#include "differential/Transcript.h"
#include "differential/UserSession.h"
#include "soak/SoakRandom.h"
#include "support/ErrorRecorder.h"
#include "ui/RandomSettingsFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace {

constexpr std::uint64_t kSeed = 20261217;
constexpr std::uint64_t kRoutineSessions = 100;
constexpr std::uint64_t kActions = 40;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

struct Session {
    QString entry;
    QStringList actions;
};

class DifferentialRun : public ::testing::Test {
  protected:
    DifferentialRun()
    {
        // The transcript is that of the C locale, whatever the environment's: the up-down
        // arrows group digits as the locale does.
        QLocale::setDefault(QLocale::c());
        // The program ends as its main window closes; the test goes on to the next session.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~DifferentialRun() override
    {
        QLocale::setDefault(QLocale::system());
        QApplication::setQuitOnLastWindowClosed(true);
    }

    QString Path() const { return dir_.filePath(QStringLiteral("vantor-velt.ini")); }

    // Session `number` of `seed`: a random settings file, the program started from it, `actions`
    // random actions, the window closed and the program ended.
    Session Run(std::uint64_t seed, int number, int actions)
    {
        Session session;
        SoakRandom r(seed + std::uint64_t(number));
        const QByteArray content = startup::RandomSettingsFile(r).Make();
        if (!WriteAll(Path(), content)) {
            ADD_FAILURE() << "the settings file could not be prepared";
            return session;
        }
        errors_.Clear();
        // Whatever an earlier session or program left there.
        QGuiApplication::clipboard()->clear();
        {
            ProgramUnderTest program(Path());
            QWidget* window = program.MainWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            QApplication::setActiveWindow(window);
            UserSession user(window, r);
            for (int n = 1; n <= actions; ++n)
                session.actions << QStringLiteral("#%1 %2").arg(n).arg(user.Act());
            session.actions << QStringLiteral("end with ") + user.Close();
            program.End();
            EXPECT_TRUE(user.Broken().isEmpty())
                << "session " << number << ": "
                << user.Broken().join(QStringLiteral("; ")).toStdString();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QStringList reported;
        for (QString message : errors_.Messages())
            reported << message.replace(dir_.path(), QStringLiteral("<folder>"));
        session.entry = differential::Entry(differential::Heading(seed, number, actions), reported,
                                            ReadAll(Path()));
        return session;
    }

    QTemporaryDir dir_;
    ErrorRecorder errors_;
};

TEST_F(DifferentialRun, SessionsLeaveTheSettingsFilesTheBuildBeforeLeft)
{
    ASSERT_TRUE(dir_.isValid());
    const QByteArray golden = ReadAll(QStringLiteral(VELT_DIFFERENTIAL_GOLDEN));
    ASSERT_FALSE(golden.isEmpty()) << "no transcript at " << VELT_DIFFERENTIAL_GOLDEN;
    const auto before = differential::Entries(QString::fromUtf8(golden));
    const std::uint64_t seed = NumberFromEnvironment("VELT_DIFF_SEED", kSeed);
    const auto sessions = int(NumberFromEnvironment("VELT_DIFF_SESSIONS", kRoutineSessions));
    const auto actions = int(NumberFromEnvironment("VELT_DIFF_ACTIONS", kActions));
    const bool everyFileInFull = qEnvironmentVariableIsSet("VELT_DIFF_FULL");

    QElapsedTimer clock;
    clock.start();
    QString transcript;
    int identical = 0;
    int differing = 0;
    int unknown = 0;
    std::optional<std::pair<Session, QString>> first;  // this build's session, the golden entry
    for (int number = 1; number <= sessions; ++number) {
        Session session = Run(seed, number, actions);
        transcript += number <= int(kRoutineSessions) || everyFileInFull
                          ? session.entry
                          : differential::Digest(session.entry);
        const auto known = before.find(differential::Heading(seed, number, actions));
        if (known == before.end()) {
            ++unknown;
        } else if (differential::Agrees(known->second, session.entry)) {
            ++identical;
        } else {
            ++differing;
            if (!first) first.emplace(std::move(session), known->second);
        }
    }

    const QString wanted = qEnvironmentVariable("VELT_DIFF_TRANSCRIPT");
    const QString written =
        !wanted.isEmpty() ? wanted
                          : QDir::current().filePath(QStringLiteral("differential-transcript.txt"));
    if (!wanted.isEmpty() || first) {
        EXPECT_TRUE(WriteAll(written, transcript.toUtf8())) << written.toStdString();
    }
    std::cout << "differential: seed " << seed << ", " << sessions << " sessions of " << actions
              << " actions in " << clock.elapsed() << " ms: " << identical << " identical, "
              << differing << " different, " << unknown << " not in the transcript\n";

    if (unknown == sessions) {
        GTEST_SKIP() << "the transcript holds none of these sessions (seed " << seed << ", "
                     << actions << " actions); this run's transcript is in "
                     << written.toStdString();
    }
    EXPECT_EQ(unknown, 0) << "the transcript holds only " << identical + differing << " of the "
                          << sessions << " sessions";
    if (first) {
        const auto& [session, expected] = *first;
        FAIL() << differing << " of " << sessions
               << " sessions left another settings file; the first:\n"
               << differential::FirstDifference(expected, session.entry).toStdString()
               << "\nits actions:\n  " << session.actions.join(QStringLiteral("\n  ")).toStdString()
               << "\nthe build before:\n"
               << expected.toStdString() << "this build:\n"
               << session.entry.toStdString()
               << "(this build's transcript: " << written.toStdString() << ")";
    }
}

}  // namespace
