// Several files and folders taken as one set through the real file reader: the length is their
// total, the status line and its tooltip tell of every file, and the reading of a set can be
// followed, cancelled and replaced.
// The lambdas that take the reports capture locals of the test that outlive their connections
// (each is disconnected, or has a context gone first).
// clazy:excludeall=lambda-in-connect
#include "VideoFileFixture.h"
#include "core/calculator/EncoderFigures.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>

#include <cmath>
#include <memory>
#include <tuple>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

QByteArray Hex(const char* text)
{
    return QByteArray(text).toHex();
}

// The processes this test program has started and that still run.
int RunningChildren()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(::getpid()));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : children.readAll().simplified().split(' '))
            if (!pid.isEmpty()) ++count;
    }
    return count;
}

qint64 SeasonSeconds()
{
    qint64 total = 0;
    for (const auto& [name, seconds] : Clips::kSeason) total += qint64(std::ceil(seconds));
    return total;
}

QString Row(const QString& name, const QString& length)
{
    return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td>").arg(name, length);
}

class VideoFileSetTest : public BrokenReader {
  protected:
    QString Season() const { return clips.Folder() + QStringLiteral("/season"); }
    QByteArray SeasonFolder() const { return QFile::encodeName(Season()); }

    // A reader that waits before handing the file on to the real one.
    VideoFileIntake& SlowReader(double seconds)
    {
        return Reader(QByteArray("sleep ") + QByteArray::number(seconds) +
                      "\nexec '" VELT_PROBE "' \"$@\"\n");
    }

    QString VideoTip() const { return ui.videoField->toolTip(); }

    QAction* MenuAction(const char* name)
    {
        return velt.bitrateCopyMenu()->findChild<QAction*>(QString::fromUtf8(name));
    }
    QAction* PlanAction() { return MenuAction("copyPlanAction"); }

    // The plan "Copy the plan" puts on the clipboard, a line each.
    QStringList CopiedPlan()
    {
        QAction* plan = PlanAction();
        if (!plan) return {};
        plan->trigger();
        return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(VideoFileSetTest, TheLengthIsEachFilesLengthRoundedUpThenSummed)
{
    // Made as 3, 2, 4, 0.4 and 2.52 s: 3 + 2 + 4 + 1 + 3.
    const Report report =
        Read({clips.Path("25.mkv"), clips.Path("clip.webm"), clips.Path("clip.avi"),
              clips.Path("short.mp4"), clips.Path("season/ep1.mkv")});
    EXPECT_EQ(Length(), 13);
    EXPECT_EQ(ui.lengthTime->secondsOfDay(), 13);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("5 files, 0:13 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral(" MB, ")) &&
                report.text.contains(QStringLiteral(" % of the 703 MB set")))
        << report.text.toStdString();
    // Each row names its file below the folder the set's files share.
    for (const auto& [name, length] : {std::pair{"25.mkv", "0:03"},
                                       {"clip.webm", "0:02"},
                                       {"clip.avi", "0:04"},
                                       {"short.mp4", "0:01"},
                                       {"season/ep1.mkv", "0:03"}})
        EXPECT_TRUE(
            report.toolTip.contains(Row(QString::fromUtf8(name), QString::fromUtf8(length))))
            << name << "\n"
            << report.toolTip.toStdString();
}

TEST_F(VideoFileSetTest, AFolderStandsForItsVideoFilesInNaturalOrder)
{
    const Report report = Read({SeasonFolder()});
    EXPECT_EQ(Length(), SeasonSeconds());
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("3 files, 0:08 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.endsWith(QStringLiteral(" — 1 file passed over")))
        << report.text.toStdString();
    const qsizetype ep1 = report.toolTip.indexOf(Row("ep1.mkv", "0:03"));
    const qsizetype ep2 = report.toolTip.indexOf(Row("ep2.mkv", "0:04"));
    const qsizetype ep10 = report.toolTip.indexOf(Row("ep10.mkv", "0:01"));
    EXPECT_TRUE(ep1 >= 0 && ep1 < ep2 && ep2 < ep10) << report.toolTip.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("<br>notes.txt: ")))
        << report.toolTip.toStdString();
}

TEST_F(VideoFileSetTest, TheFileDialogsPicksAreInNaturalOrderToo)
{
    Report last;
    const QObject scope;  // gone before last, and the connection with it
    QObject::connect(&m_intake, &VideoFileIntake::reported, &scope,
                     [&last](const QString& text, const QString& tip) {
                         last = {text, tip};
                     });
    std::unique_ptr<QMenu> menu(m_view.lengthMenu(ui.lengthSection));
    menu->actions().constFirst()->trigger();
    auto* dialog =
        ui.mainPanel->window()->findChild<QFileDialog*>(QStringLiteral("videoFileDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(Season());
    auto* names = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(names, nullptr);
    // Picked in the dialog's alphabetical order.
    names->setText(QStringLiteral("\"ep1.mkv\" \"ep10.mkv\" \"ep2.mkv\""));
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return last.text.startsWith(QStringLiteral("3 files")); }, 20000))
        << last.text.toStdString();
    const qsizetype ep1 = last.toolTip.indexOf(Row("ep1.mkv", "0:03"));
    const qsizetype ep2 = last.toolTip.indexOf(Row("ep2.mkv", "0:04"));
    const qsizetype ep10 = last.toolTip.indexOf(Row("ep10.mkv", "0:01"));
    EXPECT_TRUE(ep1 >= 0 && ep1 < ep2 && ep2 < ep10) << last.toolTip.toStdString();
}

TEST_F(VideoFileSetTest, BadFilesArePassedOverWithTheirReasonAndTheRestTaken)
{
    QTemporaryDir folder;
    const QByteArray notes = WriteFile(folder.filePath("notes.mkv"), "Not a video at all.\n");
    const Report report =
        Read({clips.Path("25.mkv"), notes, QFile::encodeName(folder.filePath("gone.mkv")),
              clips.Path("subtitles-only.mkv"), clips.Path("clip.avi")});
    EXPECT_EQ(Length(), 3 + 4);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("2 files, 0:07 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.endsWith(QStringLiteral(" — 3 files passed over")))
        << report.text.toStdString();
    for (const char* reason :
         {"notes.mkv: not a video file, or it is damaged", "gone.mkv: there is no such file",
          "subtitles-only.mkv: no video or audio stream"})
        EXPECT_TRUE(report.toolTip.contains(QStringLiteral("<br>") + QString::fromUtf8(reason)))
            << reason << "\n"
            << report.toolTip.toStdString();
}

TEST_F(VideoFileSetTest, AFileNamedTwiceOrThroughALinkCountsOnce)
{
    QTemporaryDir folder;
    const QByteArray link = QFile::encodeName(folder.filePath("again.mkv"));
    ASSERT_EQ(::symlink(clips.Path("season/ep1.mkv").constData(), link.constData()), 0);
    const Report report = Read({clips.Path("season/ep1.mkv"), clips.Path("season/ep2.mkv"),
                                clips.Path("season/ep1.mkv"), link});
    EXPECT_EQ(Length(), 3 + 4);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("2 files, 0:07 — ")))
        << report.text.toStdString();
}

TEST_F(VideoFileSetTest, ASetBeyondNineHoursIsFiguredForNineHoursAndSaysItWouldNotFit)
{
    // 18,000 s and 36,010 s.
    const Report report = Read({clips.Path("five-hours.mkv"), clips.Path("ten-hours.mkv")});
    EXPECT_EQ(Length(), 32400);
    EXPECT_EQ(ui.lengthMaxList->itemIndex(), 8);
    EXPECT_TRUE(report.text.startsWith(
        QStringLiteral("The length shows 9:00:00, not the set's — 2 files, 15:00:10 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral(
        "the longest length was raised to 9 hours (File ▸ Options ▸ Max length); longer than 9 "
        "hours, the longest length there is: the figures are for 9 hours and the files would "
        "not fit")))
        << report.text.toStdString();
}

TEST_F(VideoFileSetTest, TheCopyMenuOffersThePlanWhileASetIsHeld)
{
    Read({clips.Path("clip.avi")});
    EXPECT_EQ(PlanAction(), nullptr);  // one file is no set

    // With the video bitrate computed, the plan shares out the size set.
    velt.calculator().clickLock(Calculator::Video);
    Read({SeasonFolder()});
    QAction* plan = PlanAction();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->text(), QStringLiteral("Copy the plan (3 files)"));
    const QStringList lines = CopiedPlan();
    ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Fits: 3 files, 0:08 — ")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Folder\t") + Season());
    const qint64 size = qint64(velt.calculator().position(Calculator::FileSize)) * 1048576;
    qint64 shares = 0;
    for (const auto& [line, name, length] :
         {std::tuple{3, "ep1.mkv", "0:03"}, {4, "ep2.mkv", "0:04"}, {5, "ep10.mkv", "0:01"}}) {
        const QStringList fields = lines[line].split('\t');
        ASSERT_EQ(fields.size(), 10) << lines[line].toStdString();
        EXPECT_EQ(fields[0], QString::fromUtf8(name));
        EXPECT_EQ(fields[1], QString::fromUtf8(length));
        static const QRegularExpression kFigure(QStringLiteral("^-b:v \\d+k?$"));
        EXPECT_TRUE(kFigure.match(fields[4]).hasMatch()) << fields[4].toStdString();
        // Each file's expected size stays within its share of the size set, by its length.
        EXPECT_LE(fields[9].toLongLong(), fields[3].toLongLong());
        shares += fields[3].toLongLong();
    }
    EXPECT_LE(shares, size);
    EXPECT_GT(shares, size - 8);
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Total, 3 files\t0:08\t")))
        << lines[6].toStdString();
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Passed over\tnotes.txt\t")))
        << lines[7].toStdString();

    velt.calculator().clickLock(Calculator::FileSize);
    EXPECT_EQ(PlanAction(), nullptr);
}

// The shares of a plan's lines: its file lines are those between the column names and the total.
qint64 SharesOf(const QStringList& plan)
{
    qint64 shares = 0;
    bool inFiles = false;
    for (const QString& line : plan) {
        if (line.startsWith(QStringLiteral("Total, "))) break;
        if (inFiles) shares += line.split('\t').value(3).toLongLong();
        inFiles = inFiles || line.startsWith(QStringLiteral("File\tLength\t"));
    }
    return shares;
}

TEST_F(VideoFileSetTest, AfterAPullBackTheWordsAndThePlanStayTheSets)
{
    // 703 MB over the season's 8 s is beyond any video bitrate: the video's limit pulls the
    // length back.
    velt.calculator().clickLock(Calculator::Video);
    const Report report = Read({SeasonFolder()});
    ASSERT_GT(Length(), SeasonSeconds());
    const QLocale locale = descriptionLocale(QLocale());
    const QString first = QStringLiteral("The length shows %1, not the set's — 3 files, 0:08 — ")
                              .arg(wholeSecondsText(Length(), locale));
    EXPECT_TRUE(report.text.startsWith(first)) << report.text.toStdString();

    // Another size set: the words and the plan still go by the set's 8 s.
    QSignalSpy reported(&m_intake, &VideoFileIntake::reported);
    TypeAndLeave(ui.fileSizeField, QStringLiteral("25"));
    ASSERT_EQ(velt.calculator().position(Calculator::FileSize), 25);
    ASSERT_GE(reported.count(), 1);
    EXPECT_TRUE(reported.last().at(0).toString().startsWith(
        QStringLiteral("The length shows %1, not the set's — 3 files, 0:08 — ")
            .arg(wholeSecondsText(Length(), locale))))
        << reported.last().at(0).toString().toStdString();
    const QString tip = reported.last().at(1).toString();
    // ep2's share: 4 of the set's 8 s of 25 MB.
    EXPECT_TRUE(
        tip.contains(Row("ep2.mkv", "0:04") + QStringLiteral("<td align=\"right\">12.5 MB</td>")))
        << tip.toStdString();
    const QStringList plan = CopiedPlan();
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().startsWith(QStringLiteral("Fits: 3 files, 0:08 — ")))
        << plan.first().toStdString();
    EXPECT_LE(SharesOf(plan), 25 * 1048576);
    EXPECT_GT(SharesOf(plan), 25 * 1048576 - 8);
}

TEST_F(VideoFileSetTest, APlanThatCannotFitSaysSoInTheMenuAndOnItsFirstLine)
{
    // Nine PCM streams over 15 hours take far more than a CD holds.
    VeltSettings settings = Settings();
    settings.audioStreams = 9;
    settings.audioFormat = 1;
    Start(settings);
    velt.calculator().clickLock(Calculator::Video);
    Read({clips.Path("five-hours.mkv"), clips.Path("ten-hours.mkv")});
    // Their own audio (none) leaves the video 104 kbit/s of the 703 MB.
    ASSERT_NE(PlanAction(), nullptr);
    EXPECT_EQ(PlanAction()->text(), QStringLiteral("Copy the plan (2 files)"));
    QAction* keep = MenuAction("keepAudioAction");
    ASSERT_NE(keep, nullptr);
    keep->toggle();
    QAction* plan = PlanAction();
    EXPECT_EQ(plan->text(), QStringLiteral("Copy the plan (2 files): the set does not fit"));
    const QStringList lines = CopiedPlan();
    ASSERT_FALSE(lines.isEmpty());
    static const QRegularExpression audioAlone(QStringLiteral(
        "^Does not fit: the audio alone takes 8\\d{4}\\.\\d MB of the 703 MB set — 2 files, "
        "15:00:10 in Matroska, audio encoded as 9 streams of 1536 kbit/s PCM$"));
    EXPECT_TRUE(audioAlone.match(lines.first()).hasMatch()) << lines.first().toStdString();
    EXPECT_EQ(plan->toolTip(), lines.first());
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("-b:v")))
        << lines.join('\n').toStdString();
}

TEST_F(VideoFileSetTest, KeepingEachFilesAudioIsTheSetsDefaultAndCanBeTurnedOff)
{
    velt.calculator().clickLock(Calculator::Video);
    const Report report = Read({clips.Path("25.mkv"), clips.Path("clip.avi")});
    // The tooltip tells how each file's own audio bytes were known: the AAC of 25.mkv by the
    // reader (its words), clip.avi has none.
    static const QRegularExpression known(QStringLiteral(
        "<tr><td>25\\.mkv</td>.*<td>(stated|constant bitrate|counted|estimated)</td></tr>"));
    EXPECT_TRUE(known.match(report.toolTip).hasMatch()) << report.toolTip.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("<td>no audio</td></tr>")));
    QAction* keep = MenuAction("keepAudioAction");
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->isCheckable());
    EXPECT_TRUE(keep->isChecked());
    EXPECT_TRUE(
        CopiedPlan().constFirst().endsWith(QStringLiteral("each file's audio kept as it is")));
    QSignalSpy reported(&m_intake, &VideoFileIntake::reported);
    keep->toggle();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_FALSE(reported.last().at(1).toString().contains(QStringLiteral("<td>no audio</td>")));
    // The calculator's own audio, at the bitrate its section shows, in every file.
    const QString audio = CopiedPlan().constFirst();
    EXPECT_TRUE(audio.contains(QStringLiteral("in Matroska, audio encoded as ")) ||
                audio.contains(QStringLiteral("in Matroska, no audio")))
        << audio.toStdString();
    EXPECT_FALSE(MenuAction("keepAudioAction")->isChecked());
}

TEST_F(VideoFileSetTest, ThePlanIsForTheContainerChosenInTheCopyMenu)
{
    velt.calculator().clickLock(Calculator::Video);
    Read({SeasonFolder()});
    EXPECT_TRUE(CopiedPlan().constFirst().contains(QStringLiteral(" in Matroska, ")));
    const QStringList matroska = CopiedPlan();
    velt.chooseEncoderContainer(Container::MpegTs);
    const QStringList transport = CopiedPlan();
    EXPECT_TRUE(transport.first().contains(QStringLiteral(" in MPEG-TS, ")))
        << transport.first().toStdString();
    // MPEG-TS packets take more of each share than Matroska's: less is left for the video.
    ASSERT_EQ(transport.size(), matroska.size());
    EXPECT_GT(transport[3].split('\t').value(8).toLongLong(),
              matroska[3].split('\t').value(8).toLongLong());
}

TEST_F(VideoFileSetTest, AnAudioFileBesideVideosIsPassedOverAndAudioAloneCounts)
{
    QTemporaryDir folder;
    for (const char* name : {"season/ep1.mkv", "season/ep2.mkv", "song.m4a"}) {
        const QByteArray link =
            QFile::encodeName(folder.filePath(QFileInfo(QString::fromUtf8(name)).fileName()));
        ASSERT_EQ(::symlink(clips.Path(name).constData(), link.constData()), 0);
    }
    const Report report = Read({QFile::encodeName(folder.path())});
    EXPECT_EQ(Length(), 3 + 4);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("2 files, 0:07 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(QStringLiteral("<br>song.m4a: audio only")))
        << report.toolTip.toStdString();

    // A set of audio files alone is what the user asked the length of: 2.5 s each.
    const QString second = folder.filePath(QStringLiteral("song 2.m4a"));
    ASSERT_TRUE(QFile::copy(QFile::decodeName(clips.Path("song.m4a")), second));
    const Report songs = Read({clips.Path("song.m4a"), QFile::encodeName(second)});
    EXPECT_TRUE(songs.text.startsWith(QStringLiteral("2 files, 0:06 — ")))
        << songs.text.toStdString();
    EXPECT_EQ(Length(), 6);
}

TEST_F(VideoFileSetTest, TheVideoFieldTellsTheBitsPerPixelWhileFilesAreHeld)
{
    const QString plain = VideoTip();
    Read({clips.Path("25.mkv")});
    const auto figure = [this](double pixelsASecond) {
        return descriptionLocale(QLocale()).toString(velt.calculator().videoBitrate() /
                                                         pixelsASecond,
                                                     'f', 3);
    };
    // The note comes after the bitrate's line and the fitted figure's, which follows the length
    // the file gave.
    const QStringList lines = VideoTip().split('\n');
    ASSERT_EQ(lines.size(), 3) << VideoTip().toStdString();
    EXPECT_EQ(lines.at(0), plain.section('\n', 0, 0));
    EXPECT_EQ(lines.at(2),
              QStringLiteral("%1 bits per pixel at 32×32, 25 fps").arg(figure(32 * 32 * 25)));
    EXPECT_EQ(ui.videoField->accessibleDescription(), VideoTip());
    // It follows the bitrate.
    UserMoves(ui.videoSlider, ui.videoSlider->value() + 3000);
    EXPECT_TRUE(VideoTip().endsWith(
        QStringLiteral("\n%1 bits per pixel at 32×32, 25 fps").arg(figure(32 * 32 * 25))))
        << VideoTip().toStdString();

    // The pixels' shape changes the size shown, not the pixels counted.
    Read({clips.Path("wide.mkv")});
    EXPECT_TRUE(VideoTip().endsWith(QStringLiteral("\n%1 bits per pixel at 48×32 (shown as "
                                                   "96×32), 25 fps")
                                        .arg(figure(48 * 32 * 25))))
        << VideoTip().toStdString();

    // A set of several sizes and rates gives the range: 16×16 at a frame every 10 s.
    Read({clips.Path("25.mkv"), clips.Path("five-hours.mkv")});
    EXPECT_TRUE(
        VideoTip().endsWith(QStringLiteral("\n%1–%2 bits per pixel at 16×16–32×32, 0.1–25 fps")
                                .arg(figure(32 * 32 * 25), figure(16 * 16 * 0.1))))
        << VideoTip().toStdString();

    velt.calculator().clickLock(Calculator::FileSize);
    EXPECT_FALSE(VideoTip().contains(QStringLiteral("bits per pixel")));
}

TEST_F(VideoFileSetTest, ASlowSetShowsItsProgressAfterHalfASecond)
{
    VideoFileIntake& reading = SlowReader(1.2);
    QElapsedTimer clock;
    QList<std::pair<qint64, QString>> seen;
    QObject::connect(&reading, &VideoFileIntake::reported, &reading, [&](const QString& text) {
        seen.append({clock.elapsed(), text});
    });
    clock.start();
    const Report report = Read({SeasonFolder()}, &reading);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("3 files, 0:08 — ")));
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.first().second, QStringLiteral("Reading 0 of 3 files…"));
    EXPECT_GE(seen.first().first, 450);
}

TEST_F(VideoFileSetTest, EscCancelsTheSetAndLeavesTheCalculatorAsItWas)
{
    VideoFileIntake& reading = SlowReader(2);
    const QString before = State();
    QSignalSpy ended(&reading, &VideoFileIntake::reportEnded);
    QSignalSpy reported(&reading, &VideoFileIntake::reported);
    reading.readFiles({SeasonFolder()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.count() > 0; }, 2000));
    EXPECT_EQ(reported.last().first().toString(), QStringLiteral("Reading 0 of 3 files…"));
    EXPECT_GT(RunningChildren(), 0);
    QTest::keyClick(&host, Qt::Key_Escape);
    // Esc has nothing more to stop.
    EXPECT_FALSE(namedChild<QShortcut>(&host, "cancelReadingShortcut")->isEnabled());
    EXPECT_EQ(ended.count(), 1);  // the lock hint again: nothing was held
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningChildren() == 0; }, 2000));
    QTest::qWait(2500);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(reported.count(), 1);
}

// A lister held up (as by a file system that stops answering) until the test lets it go on
// through a named pipe: the listing shows, and Esc stops it, or the set is read once it comes.
class HeldListing : public VideoFileSetTest {
  protected:
    VideoFileIntake& HeldLister()
    {
        VideoFileIntake& reading = Reader("exec '" VELT_PROBE "' \"$@\"\n");
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_hold).constData(), 0600), 0);
        const QString lister =
            VideoFileListing::listerBeside(m_folder.filePath("vantor-velt-probe"));
        QFile::remove(lister);
        WriteFile(lister, "#!/bin/sh\nread -r go < '" + QFile::encodeName(m_hold) +
                              "'\nexec '" VELT_LISTER "' \"$@\"\n");
        QFile::setPermissions(lister, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return reading;
    }

    void LetGo() const
    {
        QFile hold(m_hold);
        ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
        hold.write("go\n");
    }

    const QString m_hold = m_folder.filePath("hold");
};

TEST_F(HeldListing, ShowsAndEscStopsIt)
{
    VideoFileIntake& reading = HeldLister();
    const QString before = State();
    QSignalSpy reported(&reading, &VideoFileIntake::reported);
    QSignalSpy ended(&reading, &VideoFileIntake::reportEnded);
    reading.readFiles({SeasonFolder()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.count() > 0; }, 10000));
    EXPECT_EQ(reported.last().first().toString(), QStringLiteral("Looking for video files…"));
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_EQ(ended.count(), 1);
    // The held lister is killed and reaped, never waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningChildren() == 0; }, 10000));
    EXPECT_EQ(reported.count(), 1);
    EXPECT_EQ(State(), before);
}

TEST_F(HeldListing, TheSetIsReadOnceTheListingComes)
{
    VideoFileIntake& reading = HeldLister();
    QSignalSpy reported(&reading, &VideoFileIntake::reported);
    reading.readFiles({SeasonFolder()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.count() > 0; }, 10000));
    EXPECT_EQ(reported.last().first().toString(), QStringLiteral("Looking for video files…"));
    LetGo();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return reported.last().first().toString().startsWith(QStringLiteral("3 files, ")); },
        20000))
        << reported.last().first().toString().toStdString();
    EXPECT_EQ(Length(), SeasonSeconds());
}

TEST_F(VideoFileSetTest, EscBringsBackTheWordsOfTheSetHeldBefore)
{
    VideoFileIntake& reading = SlowReader(0.6);
    const Report held = Read({SeasonFolder()}, &reading);
    const QString before = State();
    QSignalSpy reported(&reading, &VideoFileIntake::reported);
    reading.readFiles({clips.Path("25.mkv"), clips.Path("clip.avi")});
    QTest::keyClick(&host, Qt::Key_Escape);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.last().at(0).toString(), held.text);
    QTest::qWait(1000);
    EXPECT_EQ(reported.count(), 1);
    EXPECT_EQ(State(), before);
}

TEST_F(VideoFileSetTest, ANewSetReplacesOneBeingRead)
{
    VideoFileIntake& reading = SlowReader(1);
    QSignalSpy reported(&reading, &VideoFileIntake::reported);
    reading.readFiles({SeasonFolder()});
    const Report report = Read({clips.Path("clip.avi"), clips.Path("25.mkv")}, &reading);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("2 files, 0:07 — ")))
        << report.text.toStdString();
    QTest::qWait(1500);
    for (const QList<QVariant>& words : reported)
        EXPECT_FALSE(words.first().toString().startsWith(QStringLiteral("3 files")));
    EXPECT_EQ(Length(), 7);
}

TEST_F(VideoFileSetTest, AFileThatHangsItsReaderCostsOnlyItself)
{
    QTemporaryDir folder;
    const QString hang = folder.filePath(QStringLiteral("hang.mkv"));
    ASSERT_TRUE(QFile::copy(QFile::decodeName(clips.Path("clip.avi")), hang));
    const QString tries = folder.filePath(QStringLiteral("tries"));
    VideoFileIntake& reading =
        Reader("case \"$*\" in *" + Hex("hang") + "*) echo try >> '" + tries.toUtf8() +
               "'; exec sleep 60;; esac\nexec '" VELT_PROBE "' \"$@\"\n");
    QElapsedTimer clock;
    clock.start();
    // The set is read counting its streams' bytes: the reader that hangs in the headers is
    // stopped after 10 s and not tried again, since its headers are what hung.
    const Report report =
        Read({clips.Path("25.mkv"), QFile::encodeName(hang), clips.Path("clip.webm")}, &reading,
             30000);
    EXPECT_LT(clock.elapsed(), 25000);
    QFile tried(tries);
    ASSERT_TRUE(tried.open(QIODevice::ReadOnly));
    EXPECT_EQ(tried.readAll(), QByteArray("try\n"));
    EXPECT_EQ(Length(), 3 + 2);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("2 files, 0:05 — ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.toolTip.contains(
        QStringLiteral("<br>hang.mkv: the file reader was stopped after 10 seconds")))
        << report.toolTip.toStdString();
    // Killed at its limit and reaped from the event loop, never waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningChildren() == 0; }, 10000));
}

TEST_F(VideoFileSetTest, ReadersEndWithTheReading)
{
    SlowReader(30).readFiles({SeasonFolder()});
    ASSERT_TRUE(QTest::qWaitFor([] { return RunningChildren() > 0; }, 2000));
    m_broken.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningChildren() == 0; }, 2000));
}

}  // namespace
