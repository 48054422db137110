// The plan's sh commands run for real: a set of clips with hostile names read by the real file
// reader, planned, and encoded by the commands with ffmpeg (libx264 two-pass, the files' own
// audio and subtitles copied). Every output must be there and be a video, nothing else may
// appear beside the sources, and the set must land under its target.
#include "core/plan/PlanCommands.h"
#include "core/plan/SetReading.h"

#include "support/HostileNames.h"
#include "support/RunShell.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include <dirent.h>
#include <stdio.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kTargetBytes = 1'600'000;

// Every entry below `folder`, as the file system's bytes (Qt's listing gives text, which holds
// no byte that is not UTF-8), with its size.
void List(const QByteArray& folder, QMap<QByteArray, qint64>& entries)
{
    DIR* dir = ::opendir(folder.constData());
    ASSERT_NE(dir, nullptr) << folder.constData();
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..") continue;
        const QByteArray path = folder + '/' + name;
        struct stat facts {};
        ASSERT_EQ(::lstat(path.constData(), &facts), 0);
        entries.insert(path, facts.st_size);
        if (S_ISDIR(facts.st_mode)) List(path, entries);
    }
    ::closedir(dir);
}

QMap<QByteArray, qint64> Listing(const QString& folder)
{
    QMap<QByteArray, qint64> entries;
    List(QFile::encodeName(folder), entries);
    return entries;
}

// A temporary folder rm removes, names that are not UTF-8 and all.
class Folder {
  public:
    Folder() { m_dir.setAutoRemove(false); }
    ~Folder() { QProcess::execute(QStringLiteral("rm"), {"-rf", "--", m_dir.path()}); }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
};

struct RunCase {
    const char* name;
    Container container;
    AudioChoice audio;
    bool utf8Text;      // the clipboard's form
    bool outputFolder;  // into a folder of its own, else beside the sources
};

void PrintTo(const RunCase& run, std::ostream* os)
{
    *os << run.name;
}

class PlanCommandsRun : public testing::TestWithParam<RunCase> {
  protected:
    // Clips of 64×48 under noise, so that the rate control has work to do, with AAC audio; one
    // with a SubRip subtitle. Made under plain names side by side, then renamed by their bytes
    // (a process's arguments are text, which holds no byte that is not UTF-8).
    void MakeClips()
    {
        QFile subtitle(work.filePath(QStringLiteral("talk.srt")));
        ASSERT_TRUE(subtitle.open(QIODevice::WriteOnly));
        subtitle.write("1\n00:00:00,000 --> 00:00:02,000\nstill talking\n");
        subtitle.close();
        std::vector<std::unique_ptr<QProcess>> making;
        const QList<QByteArray>& names = hostileNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString seconds = QString::number(2 + i % 3);
            QStringList arguments = {"-v",
                                     "error",
                                     "-nostdin",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "testsrc2=size=64x48:rate=25:duration=" + seconds +
                                         ",noise=alls=20:allf=t+u:all_seed=" + QString::number(i),
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "sine=frequency=440:duration=" + seconds};
            if (i == 0) arguments << "-i" << subtitle.fileName();
            arguments << "-map"
                      << "0:v"
                      << "-map"
                      << "1:a";
            if (i == 0)
                arguments << "-map"
                          << "2:s"
                          << "-c:s"
                          << "srt";
            arguments << "-c:v"
                      << "libx264"
                      << "-preset"
                      << "ultrafast"
                      << "-c:a"
                      << "aac"
                      << "-b:a"
                      << "48k" << sets.filePath(QStringLiteral("clip%1.mkv").arg(i));
            auto ffmpeg = std::make_unique<QProcess>();
            ffmpeg->start(QStringLiteral("ffmpeg"), arguments);
            making.push_back(std::move(ffmpeg));
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            QProcess& ffmpeg = *making.at(size_t(i));
            ASSERT_TRUE(ffmpeg.waitForFinished(60000));
            ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
            const QByteArray from =
                QFile::encodeName(sets.filePath(QStringLiteral("clip%1.mkv").arg(i)));
            const QByteArray to = QFile::encodeName(sets.path()) + '/' + names.at(i) + ".mkv";
            ASSERT_EQ(::rename(from.constData(), to.constData()), 0)
                << to.toPercentEncoding().constData();
            paths << to;
        }
    }

    Folder work;
    Folder sets;
    Folder outputs;
    QList<QByteArray> paths;
};

TEST_P(PlanCommandsRun, EncodesAHostilelyNamedSetUnderItsTarget)
{
    const RunCase& run = GetParam();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        << "ffmpeg is missing; scripts/install-deps.sh installs it";
    ASSERT_TRUE(work.isValid() && sets.isValid() && outputs.isValid());
    MakeClips();
    ASSERT_FALSE(HasFatalFailure());

    SetReading reading(QStringLiteral(VELT_PROBE), 4);
    QSignalSpy finished(&reading, &SetReading::finished);
    reading.read({QFile::encodeName(sets.path())}, true);
    ASSERT_TRUE(finished.wait(60000));
    const auto result = finished.first().first().value<SetReading::Result>();
    ASSERT_EQ(result.files.size(), paths.size()) << "passed over: " << result.passedOver.size();

    const SetPlan plan = planSet(result.files, kTargetBytes, run.container, run.audio, 25);
    ASSERT_TRUE(plan.fits) << planText(plan).toStdString();
    CommandOptions options;
    options.utf8Text = run.utf8Text;
    // Below the folder made for it, which the commands make.
    const QByteArray folder = QFile::encodeName(outputs.path()) + "/encoded";
    if (run.outputFolder) options.outputFolder = folder;
    const QByteArray commands = planCommands(plan, result.files, options);

    const QMap<QByteArray, qint64> sources = Listing(sets.path());
    const QMap<QByteArray, qint64> whereRun = Listing(work.path());
    const ShellResult ran =
        runShell(commands, work.path(), QProcessEnvironment::systemEnvironment(), 300000);
    ASSERT_EQ(ran.exitCode, 0) << ran.err.toStdString();

    QMap<QByteArray, qint64> beside = Listing(sets.path());
    QMap<QByteArray, qint64> inFolder = Listing(outputs.path());
    QMap<QByteArray, qint64>& written = run.outputFolder ? inFolder : beside;
    if (run.outputFolder) written.remove(folder);
    const QByteArray ending =
        QByteArray(".velt.") + encoder::containerInfo(run.container).extension;
    qint64 total = 0;
    for (const QByteArray& path : paths) {
        const QByteArray stem = path.chopped(4);
        const QByteArray output =
            run.outputFolder ? folder + stem.sliced(stem.lastIndexOf('/')) + ending : stem + ending;
        SCOPED_TRACE(output.toPercentEncoding().toStdString());
        ASSERT_TRUE(written.contains(output));
        EXPECT_GT(written.value(output), 0);
        total += written.take(output);
    }
    // The first clip's streams, as the plan has them: its subtitle goes with its own audio.
    const QByteArray first = run.outputFolder ? folder + '/' + hostileNames().first() + ending
                                              : paths.first().chopped(4) + ending;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_type",
                                            "-of", "csv=p=0", QString::fromUtf8("file:" + first)});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QByteArray kinds = probe.readAllStandardOutput();
    const bool ownAudio = run.audio.mode == AudioChoice::Mode::Copy;
    EXPECT_EQ(kinds, ownAudio ? "video\naudio\nsubtitle\n" : "video\naudio\n");
    EXPECT_EQ(beside, sources) << "a file other than the outputs appeared, went or changed";
    EXPECT_TRUE(inFolder.isEmpty()) << "a file other than the outputs appeared";
    EXPECT_EQ(Listing(work.path()), whereRun) << "the commands left a file where they ran";

    std::printf("\n%s: %lld files, %lld s: %lld bytes of %lld (%.2f %%), planned %lld\n", run.name,
                qint64(paths.size()), plan.totalSeconds, total, kTargetBytes,
                100.0 * double(total) / double(kTargetBytes), plan.plannedBytes);
    std::fflush(stdout);
    EXPECT_LE(total, kTargetBytes);
}

// How near the target such short clips land is the container model's and the rate control's
// margin (tests/encoder's round trips measure it); here every byte must be under it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCommandsRun,
    testing::Values(RunCase{"Matroska, own audio and subtitles, beside", Container::Matroska,
                            AudioChoice{}, false, false},
                    RunCase{"MP4, AAC 32k, the clipboard's text, in a folder", Container::Mp4,
                            AudioChoice{AudioChoice::Mode::Encode, 1, 32, false}, true, true}),
    [](const testing::TestParamInfo<RunCase>& info) {
        return info.index == 0 ? std::string("OwnAudioBeside") : std::string("EncodedInAFolder");
    });

}  // namespace
