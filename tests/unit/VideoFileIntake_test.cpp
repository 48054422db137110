// Video files taken into the calculator without a widget: what counts of a set, the length it
// puts in and what that does to the lock and the longest length, the words that follow the
// bitrates, the video field's note, the plan and when it all lets go. The files are read by a
// reader of the test's own, a shell script that answers by the file's name, so that every length
// and stream is the test's.
#include "core/videofile/intake/VideoFileIntake.h"
#include "core/calculator/Calculator.h"
#include "core/calculator/EncoderFigures.h"
#include "core/videofile/listing/VideoFileListing.h"
#include "support/VeltStates.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "unit_VideoFileIntake_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The reader's answer for a file of `microseconds` with a 32×32 picture at 25 fps and, where
// given, one AAC stream whose bytes the file states.
QByteArray Answer(qint64 microseconds, bool audio = false)
{
    QByteArray answer = "vantor-velt-probe 3\nsize 1000000\nbitrate -\ncontainer -\nvideo " +
                        QByteArray::number(microseconds) + " 25/1 25/1 - 32 32 1/1\n";
    if (audio)
        answer += "audio aac 2 128000 " + QByteArray::number(microseconds) +
                  " 48000 1024 16000 10 stated\n";
    return answer + "end\n";
}

struct Told {
    QString text;
    QString toolTip;
};

class VideoFileIntakeTest : public testing::Test {
  protected:
    VideoFileIntakeTest()
    {
        Application();
        VeltSettings settings;
        settings.lengthMax = 7200;
        settings.fileSize = 703;
        Start(settings);
    }

    void Start(const VeltSettings& settings)
    {
        calculator.applySettings(settings);
        calculator.bringUpToDate([](const std::function<void()>& step) { step(); });
    }

    // A file of the set, its name's answer given to the reader.
    QByteArray File(const QString& name, const QByteArray& answer, int exitStatus = 0)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        m_answers += "*" + QFile::encodeName(path).toHex() + ") printf '%s' '" + answer +
                     "'; exit " + QByteArray::number(exitStatus) + ";;\n";
        WriteReader();
        return QFile::encodeName(path);
    }
    QByteArray File(const QString& name, qint64 seconds)
    {
        return File(name, Answer(seconds * 1'000'000));
    }
    // The answer for every file not made by File(); else the reader finds no such file.
    void Otherwise(const QByteArray& answer)
    {
        m_otherwise = "printf '%s' '" + answer + "'";
        WriteReader();
    }

    // The intake, with the reader that gives the answers of the files made.
    VideoFileIntake& Current()
    {
        if (m_intake) return *m_intake;
        WriteReader();
        m_intake = std::make_unique<VideoFileIntake>(calculator, Reader());
        QObject::connect(m_intake.get(), &VideoFileIntake::reported, m_intake.get(),
                         [this](const QString& text, const QString& toolTip) {
                             told.append({text, toolTip});
                         });
        QObject::connect(m_intake.get(), &VideoFileIntake::reportEnded, m_intake.get(),
                         [this] { ++ended; });
        QObject::connect(m_intake.get(), &VideoFileIntake::videoFieldNoteChanged, m_intake.get(),
                         [this](const QString& text) { notes.append(text); });
        return *m_intake;
    }

    // Reads the files as one set and waits for the words on them (the reader's progress aside).
    Told Read(const QList<QByteArray>& names)
    {
        VideoFileIntake& intake = Current();
        QEventLoop loop;
        const QObject scope;
        QObject::connect(&intake, &VideoFileIntake::readingChanged, &scope, [&](bool reading) {
            if (!reading) loop.quit();
        });
        // Only a reading that hangs gets this far.
        QTimer::singleShot(20000, &scope, [&] {
            ADD_FAILURE() << "no answer";
            loop.quit();
        });
        intake.readFiles(names);
        loop.exec();
        return told.isEmpty() ? Told{} : told.last();
    }

    int Length() const { return calculator.position(Calculator::Length); }
    bool Holds() const { return m_intake && m_intake->holdsSet(); }
    QString Folder() const { return m_folder.path(); }

    QString State() const { return TakenState(calculator.currentSettings()); }

    // A row of the set's tooltip, its share in MB of the total bitrate over its seconds.
    static QString Row(const char* name, const char* length, double bitsPerSecond, qint64 seconds)
    {
        return QStringLiteral(
                   "<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3 "
                   "MB</td>")
            .arg(QString::fromUtf8(name), QString::fromUtf8(length),
                 QString::number(bitsPerSecond * double(seconds) / 8 / 1048576, 'f', 1));
    }

    Calculator calculator;
    QList<Told> told;
    QStringList notes;
    int ended = 0;

  private:
    QString Reader() const { return m_folder.filePath(QStringLiteral("vantor-velt-probe")); }

    void WriteReader()
    {
        QFile script(Reader());
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncase \"$*\" in\n" + m_answers + "*) " + m_otherwise +
                     ";;\nesac\n");
        script.close();
        QFile::setPermissions(Reader(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The real lister beside it, as it is installed beside the real reader.
        const QString lister = VideoFileListing::listerBeside(Reader());
        if (!QFile::exists(lister)) {
            EXPECT_TRUE(QFile::link(QStringLiteral(VELT_LISTER), lister));
        }
    }

    QTemporaryDir m_folder;
    QByteArray m_answers;
    QByteArray m_otherwise = "printf 'vantor-velt-probe 3\\nerror missing\\n'; exit 2";
    std::unique_ptr<VideoFileIntake> m_intake;
};

TEST_F(VideoFileIntakeTest, ASetsLengthIsEachFilesRoundedUpThenSummed)
{
    const Told words = Read({File("a.mkv", Answer(3'000'000)), File("b.mkv", Answer(4'200'000)),
                             File("c.mkv", Answer(400'000))});
    EXPECT_EQ(Length(), 3 + 5 + 1);
    EXPECT_TRUE(words.text.startsWith(QStringLiteral("3 files, 0:09 — ")))
        << words.text.toStdString();
    EXPECT_TRUE(words.text.contains(QStringLiteral(" % of the 703 MB set")))
        << words.text.toStdString();
    EXPECT_TRUE(Holds());
    EXPECT_EQ(Current().heldFiles(), 3);
}

TEST_F(VideoFileIntakeTest, OneFileOfTheSetIsToldAsOneFileAndItsWordsStay)
{
    const Told words = Read({File("only.mkv", 4), File("notes.mkv",
                                                       "vantor-velt-probe 3\nerror "
                                                       "not-media\n",
                                                       2)});
    EXPECT_EQ(Length(), 4);
    EXPECT_TRUE(words.text.startsWith(QStringLiteral("only.mkv — "))) << words.text.toStdString();
    EXPECT_TRUE(words.text.contains(QStringLiteral("1 file passed over")))
        << words.text.toStdString();
    EXPECT_FALSE(Holds());  // one file is no set: no plan
    const qsizetype before = told.size();
    calculator.setPosition(Calculator::Video, calculator.position(Calculator::Video) + 5000);
    EXPECT_EQ(told.size(), before);
}

TEST_F(VideoFileIntakeTest, ALockedLengthHandsTheLockToTheVideoBitrateAndTheWordsStay)
{
    calculator.clickLock(Calculator::Length);
    ended = 0;
    // 703 MB over five hours is less than the slowest video: the pull-back shortens it.
    const Told words = Read({File("five.mkv", 18000)});
    EXPECT_EQ(calculator.lock(), Calculator::Video);
    EXPECT_EQ(Length(), 14997);
    EXPECT_EQ(calculator.currentSettings().lengthMax, 18000);
    EXPECT_TRUE(words.text.contains(QStringLiteral(
        "the longest length was raised to 5 hours (File ▸ Options ▸ Max length); the locked "
        "section's limit put the length at 4:09:57; the lock moved to the video bitrate — ")))
        << words.text.toStdString();
    // The lock the files moved is no change of the user's.
    EXPECT_EQ(ended, 0);
    calculator.clickLock(Calculator::FileSize);
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoFileIntakeTest, TheLocksLimitsApplyAsToATypedLength)
{
    // 703 MB in four seconds is more than the fastest video: the pull-back lengthens it.
    calculator.clickLock(Calculator::Video);
    const Told words = Read({File("clip.avi", 4)});
    EXPECT_EQ(Length(), 542);
    EXPECT_TRUE(words.text.contains(
        QStringLiteral("set — the locked section's limit put the length at 9:02 — ")))
        << words.text.toStdString();
}

struct SharesCase {
    const char* name;
    int lock;
};

void PrintTo(const SharesCase& c, std::ostream* os)
{
    *os << c.name;
}

class Shares : public VideoFileIntakeTest, public testing::WithParamInterface<SharesCase> {};

// With the size or the length computed, the shares are the total bitrate's; with nothing
// locked, nothing computes a total: they are the video's and the audio's bitrates together.
TEST_P(Shares, FollowTheBitratesUntilTheUserChangesTheLock)
{
    if (GetParam().lock != Calculator::NoSection)
        calculator.clickLock(static_cast<Calculator::Section>(GetParam().lock));
    Read({File("ep1.mkv", 3), File("ep2.mkv", 4)});
    const qsizetype before = told.size();
    calculator.setPosition(Calculator::Video, calculator.position(Calculator::Video) + 5000);
    ASSERT_GT(told.size(), before);
    const double bitrate = GetParam().lock == Calculator::NoSection
                               ? calculator.videoBitrate() + calculator.audioBitrate()
                               : calculator.totalBitrate();
    EXPECT_TRUE(told.last().toolTip.contains(Row("ep2.mkv", "0:04", bitrate, 4)))
        << bitrate << "\n"
        << told.last().toolTip.toStdString();

    const int other =
        GetParam().lock == Calculator::Video ? Calculator::FileSize : Calculator::Video;
    calculator.clickLock(static_cast<Calculator::Section>(other));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(notes.last(), QString());
    EXPECT_FALSE(Holds());
    const qsizetype after = told.size();
    calculator.setPosition(Calculator::FileSize, calculator.position(Calculator::FileSize) + 100);
    EXPECT_EQ(told.size(), after);
}

INSTANTIATE_TEST_SUITE_P(Locks, Shares,
                         testing::Values(SharesCase{"SizeComputed", Calculator::FileSize},
                                         SharesCase{"NothingLocked", Calculator::NoSection}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoFileIntakeTest, AfterAPullBackTheWordsAndThePlanAreTheSets)
{
    // 703 MB over 7 s is beyond any video bitrate: the video's limit pulls the length back.
    calculator.clickLock(Calculator::Video);
    const Told words = Read({File("ep1.mkv", 3), File("ep2.mkv", 4)});
    ASSERT_GT(Length(), 7);
    EXPECT_TRUE(
        words.text.startsWith(QStringLiteral("The length shows %1, not the set's — 2 files, "
                                             "0:07 — ")
                                  .arg(wholeSecondsText(Length(), descriptionLocale(QLocale())))))
        << words.text.toStdString();
    EXPECT_TRUE(words.toolTip.contains(
        QStringLiteral("not the set's 0:07: the shares and the plan are for the set's 0:07.")))
        << words.toolTip.toStdString();
    // The size set is the plan's target, over the set's own length, each file's audio kept.
    const SetPlan plan = Current().heldPlan(Container::Matroska);
    EXPECT_EQ(plan.totalSeconds, 7);
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.audio.mode, AudioChoice::Mode::Copy);
    EXPECT_LE(plan.targetBytes, 703 * 1048576LL);
    EXPECT_GE(plan.targetBytes, 703 * 1048576LL - 1);
    EXPECT_EQ(Current().heldPlanFiles().size(), 2);
}

TEST_F(VideoFileIntakeTest, KeepingEachFilesAudioIsTheDefaultAndCanBeTurnedOff)
{
    calculator.clickLock(Calculator::Video);
    const Told words = Read({File("25.mkv", Answer(3'000'000, true)), File("clip.avi", 4)});
    EXPECT_TRUE(words.toolTip.contains(QStringLiteral("<td>stated</td></tr>")))
        << words.toolTip.toStdString();
    EXPECT_TRUE(words.toolTip.contains(QStringLiteral("<td>no audio</td></tr>")));
    VideoFileIntake& intake = Current();
    EXPECT_TRUE(intake.keepsEachFilesAudio());
    const qsizetype before = told.size();
    intake.setKeepEachFilesAudio(false);
    ASSERT_EQ(told.size(), before + 1);
    EXPECT_FALSE(told.last().toolTip.contains(QStringLiteral("<td>no audio</td>")));
    EXPECT_FALSE(told.last().toolTip.contains(QStringLiteral("<td>stated</td>")));
    // The calculator's own audio in every file.
    EXPECT_NE(intake.heldPlan(Container::Matroska).audio.mode, AudioChoice::Mode::Copy);
    EXPECT_FALSE(intake.keepsEachFilesAudio());
}

TEST_F(VideoFileIntakeTest, TheVideoFieldsNoteFollowsTheBitrateWhileFilesAreHeld)
{
    Read({File("25.mkv", 3)});
    const auto figure = [this] {
        return descriptionLocale(QLocale()).toString(calculator.videoBitrate() / (32 * 32 * 25),
                                                     'f', 3);
    };
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.last(), QStringLiteral("%1 bits per pixel at 32×32, 25 fps").arg(figure()));
    calculator.setPosition(Calculator::Video, calculator.position(Calculator::Video) + 3000);
    EXPECT_EQ(notes.last(), QStringLiteral("%1 bits per pixel at 32×32, 25 fps").arg(figure()));
    calculator.clickLock(Calculator::FileSize);
    EXPECT_EQ(notes.last(), QString());
}

TEST_F(VideoFileIntakeTest, ASetOfWhichNothingReadsChangesNothingAndSaysWhy)
{
    const QString before = State();
    const Told words = Read({File("gone.mkv", "vantor-velt-probe 3\nerror missing\n", 2),
                             File("long.srt", "vantor-velt-probe 3\nerror not-media\n", 2)});
    EXPECT_EQ(words.text, QStringLiteral("None of the 2 files gives a length: the length stays"));
    EXPECT_TRUE(words.toolTip.contains(QStringLiteral("<br>gone.mkv: there is no such file")))
        << words.toolTip.toStdString();
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Holds());
}

TEST_F(VideoFileIntakeTest, AFolderWithoutAVideoFileChangesNothingAndSaysSo)
{
    const QString before = State();
    const QString empty = Folder() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkdir(empty));
    EXPECT_EQ(Read({QFile::encodeName(empty)}).text,
              QStringLiteral("The folder empty holds no video file: the length stays"));
    QFile notes(empty + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Recorded off air.\n");
    notes.close();
    const Told words = Read({QFile::encodeName(empty)});
    EXPECT_EQ(words.text, QStringLiteral("notes.txt: no video file (text)"));
    EXPECT_TRUE(words.toolTip.contains(QStringLiteral("<br>notes.txt: no video file (text)")));
    EXPECT_EQ(State(), before);
}

TEST_F(VideoFileIntakeTest, AMissingReaderIsToldOnceForAllTheFiles)
{
    const QString before = State();
    VideoFileIntake intake(calculator, QStringLiteral("/nonexistent/vantor-velt-probe"));
    QList<Told> words;
    QObject::connect(&intake, &VideoFileIntake::reported, &intake,
                     [&words](const QString& text, const QString& tip) {
                         words.append({text, tip});
                     });
    QEventLoop loop;
    QObject::connect(&intake, &VideoFileIntake::readingChanged, &loop, [&](bool reading) {
        if (!reading) loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    intake.readFiles({File("clip.avi", 4), File("25.mkv", 3)});
    loop.exec();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.last().text, QStringLiteral("clip.avi: the file reader vantor-velt-probe is "
                                                "missing (reinstall Vantor Velt)"));
    EXPECT_EQ(State(), before);
}

TEST_F(VideoFileIntakeTest, AFolderOfMoreThanAThousandFilesTakesTheFirstThousand)
{
    const QString folder = Folder() + QStringLiteral("/many");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (int i = 1; i <= 1003; ++i) {
        QFile file(folder + QStringLiteral("/clip %1.mkv").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Every file lasts a second, so that the count is all that is measured.
    Otherwise(Answer(1'000'000));
    const Told words = Read({QFile::encodeName(folder)});
    EXPECT_EQ(Length(), 1000);
    EXPECT_TRUE(words.text.startsWith(QStringLiteral("1,000 files, 16:40 — ")))
        << words.text.toStdString();
    EXPECT_TRUE(words.text.endsWith(QStringLiteral(" — 3 more files left out")))
        << words.text.toStdString();
    EXPECT_TRUE(words.toolTip.contains(QStringLiteral("<td>clip 9.mkv</td>")));
    EXPECT_FALSE(words.toolTip.contains(QStringLiteral("<td>clip 1001.mkv</td>")));
}

TEST_F(VideoFileIntakeTest, OneFilesReadingIsToldAtOnce)
{
    Read({File("ep1.mkv", 3)});
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told.first().text, QStringLiteral("Reading ep1.mkv…"));
}

TEST_F(VideoFileIntakeTest, SeveralFilesReadingIsToldOnlyOnceTheViewAsks)
{
    const QList<QByteArray> names{File("ep1.mkv", 3), File("ep2.mkv", 4), File("ep3.mkv", 5)};
    Read(names);
    ASSERT_EQ(told.size(), 1);  // the set's words alone: nobody asked for the progress
    EXPECT_TRUE(told.first().text.startsWith(QStringLiteral("3 files, ")));

    // As the view does once its delay has passed: at once here.
    told.clear();
    VideoFileIntake& intake = Current();
    QObject::connect(&intake, &VideoFileIntake::listed, &intake, &VideoFileIntake::tellProgress);
    Read(names);
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told.first().text, QStringLiteral("Reading 0 of 3 files…"));
    for (qsizetype i = 1; i + 1 < told.size(); ++i)
        EXPECT_TRUE(told.at(i).text.startsWith(QStringLiteral("Reading ")))
            << told.at(i).text.toStdString();
    EXPECT_TRUE(told.last().text.startsWith(QStringLiteral("3 files, ")));
}

TEST_F(VideoFileIntakeTest, CancellingLeavesTheCalculatorAndTellsTheSetHeldBefore)
{
    const Told held = Read({File("ep1.mkv", 3), File("ep2.mkv", 4)});
    const QString before = State();
    VideoFileIntake& intake = Current();
    told.clear();
    QList<bool> reading;
    QObject::connect(&intake, &VideoFileIntake::readingChanged, &intake,
                     [&reading](bool now) { reading.append(now); });
    intake.readFiles({File("ep3.mkv", 5)});
    ASSERT_TRUE(intake.isReading());
    intake.cancel();
    EXPECT_FALSE(intake.isReading());
    EXPECT_EQ(reading, (QList<bool>{true, false}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.last().text, held.text);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Holds());

    // With nothing held, the words end.
    calculator.clickLock(Calculator::FileSize);
    ended = 0;
    intake.readFiles({File("ep4.mkv", 6)});
    intake.cancel();
    EXPECT_EQ(ended, 1);
}

}  // namespace
