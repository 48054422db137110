// vantor-velt-plan, the real program, over clips made with ffmpeg and read by the real file
// reader: its text against the calculator's "Copy the plan", its JSON against the engine's plan
// of the same set, its exit statuses, names that are not UTF-8, files passed over, and the size
// it takes from the calculator's settings file.
#include "ui/VideoFileFixture.h"

#include "core/calculator/EncoderFigures.h"
#include "core/calculator/FittedBitrate.h"
#include "core/plan/PlanCommands.h"
#include "core/plan/SetPlan.h"
#include "core/plan/SetReading.h"
#include "core/settings/SettingsKeys.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSignalSpy>

#include "support/SurrogateEscape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

constexpr qint64 kMegabyte = 1048576;
// The calculator's file size in the settings file beside the planner, and in the fixture's.
constexpr int kSettingsMegabytes = 703;

struct PlannerRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The planner and its reader and lister copied into a folder of their own, as the package puts them
// side by side, with a settings file of the calculator's beside them (or none), and a home of their
// own.
class PlannerCopy {
  public:
    enum class Beside { SettingsAndReader, Reader, Nothing };

    explicit PlannerCopy(Beside beside)
    {
        m_program = m_dir.filePath(QStringLiteral("vantor-velt-plan"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELT_PLANNER), m_program));
        if (beside != Beside::Nothing) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(VELT_PROBE),
                                    m_dir.filePath(QStringLiteral("vantor-velt-probe"))));
            EXPECT_TRUE(QFile::copy(QStringLiteral(VELT_LISTER),
                                    m_dir.filePath(QStringLiteral("vantor-velt-list"))));
        }
        if (beside == Beside::SettingsAndReader) {
            WriteFile(m_dir.filePath(QStringLiteral("vantor-velt.ini")),
                      QByteArray("[Velt]\nFileSize=") + QByteArray::number(kSettingsMegabytes) +
                          "\nFPS=25\n");
        }
        QDir(m_dir.path()).mkdir(QStringLiteral("home"));
    }

    PlannerRun operator()(const QList<QByteArray>& arguments, const QString& folder = {}) const
    {
        QProcess planner;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        planner.setProcessEnvironment(environment);
        planner.setStandardInputFile(QProcess::nullDevice());
        if (!folder.isEmpty()) planner.setWorkingDirectory(folder);
        // Arguments as bytes: QProcess hands a QString's UTF-8 on, so a name's raw bytes go
        // through a shell that gets them in hexadecimal.
        QStringList shellArguments{QStringLiteral("-c"),
                                   QStringLiteral("p=$1; shift; for a; do set -- \"$@\" "
                                                  "\"$(printf \"$a\")\"; shift; done; "
                                                  "exec \"$p\" \"$@\""),
                                   QStringLiteral("sh"), m_program};
        for (const QByteArray& argument : arguments) {
            QString escaped;
            for (const char byte : argument)
                escaped += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
            shellArguments << escaped;
        }
        planner.start(QStringLiteral("/bin/sh"), shellArguments);
        EXPECT_TRUE(planner.waitForFinished(60000));
        return {planner.exitStatus() == QProcess::NormalExit ? planner.exitCode() : -1,
                planner.readAllStandardOutput(), planner.readAllStandardError()};
    }

  private:
    QTemporaryDir m_dir;
    QString m_program;
};

const PlannerCopy& Planner()
{
    static const PlannerCopy planner(PlannerCopy::Beside::SettingsAndReader);
    return planner;
}

QJsonObject JsonOf(const PlannerRun& run)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << run.out.constData() << run.err.constData();
    return document.object();
}

bool Exists(const QByteArray& bytes)
{
    return std::filesystem::exists(std::filesystem::path(bytes.toStdString()));
}

// Files of the test's own beside the shared clips: two seasons whose episodes share a name, a
// name that is not UTF-8, a file with two audio streams.
class PlannerFiles {
  public:
    static PlannerFiles& Get()
    {
        static PlannerFiles files;
        return files;
    }

    QByteArray Path(const QByteArray& name) const
    {
        return QFile::encodeName(m_dir.path()) + '/' + name;
    }

    ~PlannerFiles() { std::filesystem::remove(Path("caf\xe9 \xff.mkv").toStdString()); }

  private:
    PlannerFiles()
    {
        const Clips& clips = Clips::Get();
        QDir(m_dir.path()).mkpath(QStringLiteral("seasons/S01"));
        QDir(m_dir.path()).mkpath(QStringLiteral("seasons/S02"));
        EXPECT_TRUE(QFile::copy(QFile::decodeName(clips.Path("25.mkv")),
                                m_dir.filePath(QStringLiteral("seasons/S01/Episode 1.mkv"))));
        EXPECT_TRUE(QFile::copy(QFile::decodeName(clips.Path("audio-first.mp4")),
                                m_dir.filePath(QStringLiteral("seasons/S02/Episode 1.mkv"))));
        // Made by its bytes: Qt's own names are UTF-8 and would not hold them.
        std::filesystem::copy_file(clips.Path("25.mkv").toStdString(),
                                   Path("caf\xe9 \xff.mkv").toStdString());
        QProcess ffmpeg;
        ffmpeg.setStandardInputFile(QProcess::nullDevice());
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-v",
                                                "error",
                                                "-y",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "testsrc=size=32x32:rate=25:duration=4",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=duration=4",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=frequency=440:duration=4",
                                                "-map",
                                                "0:v",
                                                "-map",
                                                "1:a",
                                                "-map",
                                                "2:a",
                                                "-c:v",
                                                "libx264",
                                                "-preset",
                                                "ultrafast",
                                                "-c:a",
                                                "aac",
                                                m_dir.filePath(QStringLiteral("two-audio.mkv"))});
        EXPECT_TRUE(ffmpeg.waitForFinished(60000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().constData();
        // A minute at the calculator's 25 fps: long enough that no limit of its sliders pulls
        // its length away from the file's.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i",
                      "testsrc=size=32x32:rate=25:duration=60", "-c:v", "libx264", "-preset",
                      "ultrafast", m_dir.filePath(QStringLiteral("minute.mkv"))});
        EXPECT_TRUE(ffmpeg.waitForFinished(60000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().constData();
    }

    QTemporaryDir m_dir;
};

class PlannerTest : public VideoFileReadingTest {
  protected:
    // The video bitrate is the figure worked out, so the size set stays the settings' 703 MB
    // as the set's length comes in.
    PlannerTest()
    {
        VeltSettings settings = Settings();
        settings.fileSize = kSettingsMegabytes;
        settings.lockButton = Calculator::Video;
        Start(settings);
    }

    QByteArray Season() const { return clips.Path("season"); }

    // The plan the engine makes of the same names, read through the same reader: what the
    // calculator's "Copy the plan" is made of.
    static SetPlan EnginePlan(const QList<QByteArray>& names, qint64 target, Container container,
                              const AudioChoice& audio, QList<PlanInputFile>* files = nullptr)
    {
        SetReading reading(QStringLiteral(VELT_PROBE));
        QSignalSpy finished(&reading, &SetReading::finished);
        reading.read(names, audio.mode == AudioChoice::Mode::Copy);
        EXPECT_TRUE(finished.wait(60000));
        const auto result = finished.first().first().value<SetReading::Result>();
        if (files) *files = result.files;
        SetPlan plan = planSet(result.files, target, container, audio, 25.0);
        plan.passedOver = result.passedOver;
        plan.leftOut = result.leftOut;
        return plan;
    }

    QString CopiedPlan()
    {
        QMenu* menu = velt.bitrateCopyMenu();
        QAction* plan = menu->findChild<QAction*>(QStringLiteral("copyPlanAction"));
        EXPECT_NE(plan, nullptr);
        if (!plan) return {};
        QGuiApplication::clipboard()->clear();
        plan->trigger();
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(PlannerTest, TheTextIsWhatTheCalculatorCopiesForTheSameFiles)
{
    const QList<QByteArray> names{Season(), clips.Path("25.mkv"), clips.Path("clip.avi")};
    Read(names);
    const QString copied = CopiedPlan();
    ASSERT_TRUE(copied.section(u'\n', 0, 0).contains(QStringLiteral(" of the 703 MB set ")))
        << copied.toStdString();
    // The calculator's size is its settings file's: 703 MB in both.
    const PlannerRun run = Planner()(names);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out).trimmed(), copied.trimmed());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

struct FigureCase {
    const char* name;
    std::vector<const char*> arguments;
    qint64 target;
    Container container;
    AudioChoice audio;
};

class PlannerFiguresTest : public PlannerTest, public ::testing::WithParamInterface<FigureCase> {};

AudioChoice Encoded(int streams, int kbps)
{
    AudioChoice audio;
    audio.mode = AudioChoice::Mode::Encode;
    audio.streams = streams;
    audio.kbps = kbps;
    return audio;
}

AudioChoice NoAudio()
{
    AudioChoice audio;
    audio.mode = AudioChoice::Mode::None;
    return audio;
}

TEST_P(PlannerFiguresTest, TheJsonHoldsTheEnginesFiguresForTheSameSet)
{
    const FigureCase& c = GetParam();
    const QList<QByteArray> names{Season(), clips.Path("25.mkv"),
                                  PlannerFiles::Get().Path("two-audio.mkv"),
                                  clips.Path("late-audio.ts")};
    QList<QByteArray> arguments{"--json"};
    for (const char* argument : c.arguments) arguments << argument;
    const PlannerRun run = Planner()(arguments + names);
    const SetPlan plan = EnginePlan(names, c.target, c.container, c.audio);
    ASSERT_EQ(run.exitCode, plan.fits ? 0 : 1) << run.err.constData();

    const QJsonObject json = JsonOf(run);
    EXPECT_EQ(json["target_bytes"].toInteger(), c.target);
    EXPECT_EQ(json["container"].toString(),
              QString::fromLatin1(encoder::containerInfo(c.container).key));
    EXPECT_EQ(json["fits"].toBool(!plan.fits), plan.fits);
    EXPECT_EQ(json["planned_bytes"].toInteger(), plan.plannedBytes);
    EXPECT_EQ(json["total_seconds"].toInteger(), plan.totalSeconds);
    EXPECT_EQ(json["audio_bytes"].toInteger(), plan.audioBytes);
    const QJsonArray files = json["files"].toArray();
    ASSERT_EQ(files.size(), plan.files.size());
    ASSERT_EQ(files.size(), 6);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QJsonObject file = files[i].toObject();
        const PlannedFile& planned = plan.files[i];
        SCOPED_TRACE(planned.path.toStdString());
        EXPECT_EQ(fsEncode(file["path"].toString()), planned.path);
        EXPECT_EQ(file["seconds"].toInteger(), planned.seconds);
        EXPECT_EQ(file["share_bytes"].toInteger(), planned.shareBytes);
        EXPECT_EQ(file["video_bitrate"].toInteger(), planned.videoBitsPerSecond);
        EXPECT_EQ(file["video_bitrate_text"].toString(), planned.videoBitrateText);
        EXPECT_EQ(file["audio_bytes"].toInteger(), planned.audioBytes);
        EXPECT_EQ(file["subtitle_bytes"].toInteger(), planned.subtitleBytes);
        EXPECT_EQ(file["container_bytes"].toInteger(), planned.containerBytes);
        EXPECT_EQ(file["planned_bytes"].toInteger(), planned.plannedBytes);
        EXPECT_EQ(file["fits"].toBool(!planned.fits), planned.fits);
        if (c.audio.mode == AudioChoice::Mode::None) {
            EXPECT_EQ(planned.audioBytes, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerFiguresTest,
    ::testing::Values(
        // Without --size: the calculator's file size, from its settings file beside the planner.
        FigureCase{"SettingsSizeMatroskaCopied",
                   {},
                   kSettingsMegabytes* kMegabyte,
                   Container::Matroska,
                   {}},
        FigureCase{
            "CdMp4Copied", {"--size", "CD", "--container", "mp4"}, 737280000, Container::Mp4, {}},
        FigureCase{"UploadLimitWebMEncoded",
                   {"--size=25MB", "--container=webm", "--audio=2:96"},
                   25000000,
                   Container::WebM,
                   Encoded(2, 96)},
        FigureCase{"MovNoAudio",
                   {"--size", "4482MiB", "--container", "mov", "--audio", "none"},
                   4482 * kMegabyte,
                   Container::Mov,
                   NoAudio()},
        FigureCase{"AviEncoded",
                   {"--size", "10MB", "--container", "avi", "--audio", "1:128"},
                   10000000,
                   Container::Avi,
                   Encoded(1, 128)},
        FigureCase{"MpegTsCopied",
                   {"--size", "4.7GB", "--container", "ts"},
                   4700000000,
                   Container::MpegTs,
                   {}},
        FigureCase{"M2tsEncoded",
                   {"--size", "50MB", "--container", "m2ts", "--audio", "6:448"},
                   50000000,
                   Container::M2ts,
                   Encoded(6, 448)},
        // Too small for the audio alone: the figures still come, and say so.
        FigureCase{"TooSmall", {"--size", "20k"}, 20000, Container::Matroska, {}}));

TEST_F(PlannerTest, OneFileWithTheCalculatorsAudioGetsTheCopyMenusFittedFigure)
{
    // The calculator's audio: one MPEG stream of 384 kbps (the settings' items), as the planner's
    // 1:384; its length the file's, a minute; its size the one worked out from them (locked).
    VeltSettings settings = Settings();
    settings.lockButton = Calculator::FileSize;
    Start(settings);
    const QByteArray minute = PlannerFiles::Get().Path("minute.mkv");
    Read({minute});
    ASSERT_EQ(velt.calculator().length(), 60);
    const QByteArray size = QByteArray::number(fileSizeOf(velt.calculator().fileSize()).bytes);
    for (const Container container : encoder::menuContainers()) {
        const FittedBitrate fitted = fittedBitrateOf(container, velt.calculator());
        ASSERT_TRUE(fitted.fit.fits);
        const PlannerRun run =
            Planner()({"--json", "--size", size, "--audio", "1:384", "--container",
                       encoder::containerInfo(container).key, minute});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QJsonObject file = JsonOf(run)["files"].toArray().first().toObject();
        EXPECT_EQ(file["video_bitrate_text"].toString(), fitted.ffmpegText)
            << encoder::containerInfo(container).key;
        EXPECT_EQ(file["video_bitrate"].toInteger(), fitted.fit.videoBitsPerSecond)
            << encoder::containerInfo(container).key;
    }
}

TEST_F(PlannerTest, TheCommandsAreThePlansForEitherShellAndOutputFolder)
{
    const QList<QByteArray> names{PlannerFiles::Get().Path("caf\xe9 \xff.mkv"),
                                  PlannerFiles::Get().Path("two-audio.mkv")};
    QList<PlanInputFile> files;
    const SetPlan plan = EnginePlan(names, 25000000, Container::Mp4, {}, &files);
    ASSERT_TRUE(plan.fits);
    QTemporaryDir out;
    for (const auto& [key, shell] : {std::pair{"sh", CommandShell::Posix},
                                     std::pair{"powershell", CommandShell::PowerShell}}) {
        for (const QByteArray& folder : {QByteArray(), QFile::encodeName(out.path())}) {
            QList<QByteArray> arguments{"--size", "25MB", "--container", "mp4", "--commands", key};
            if (!folder.isEmpty()) arguments << "--output" << folder;
            const PlannerRun run = Planner()(arguments + names);
            EXPECT_EQ(run.exitCode, 0) << run.err.constData();
            CommandOptions options;
            options.shell = shell;
            options.outputFolder = folder;
            EXPECT_EQ(run.out, planCommands(plan, files, options))
                << key << " " << folder.constData();
        }
    }
    // The sh text is the shell's to read: no error of syntax, whatever the names.
    const PlannerRun sh = Planner()({"--size", "25MB", "--commands", "sh", names[0], names[1]});
    QProcess check;
    check.start(QStringLiteral("/bin/sh"), {QStringLiteral("-n")});
    check.write(sh.out);
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
}

TEST_F(PlannerTest, APlanThatDoesNotFitIsPrintedWithItsShortfallAndEndsWithOne)
{
    const PlannerRun text = Planner()({"--size", "20k", clips.Path("25.mkv")});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.out.startsWith("Does not fit: the audio alone takes "))
        << text.out.constData();
    EXPECT_TRUE(text.err.isEmpty()) << text.err.constData();

    const PlannerRun json = Planner()({"--json", "--size", "20k", clips.Path("25.mkv")});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_FALSE(JsonOf(json)["fits"].toBool(true));
    // Beside JSON, stderr says it in the plan's own first line.
    EXPECT_EQ(json.err, "vantor-velt-plan: " + text.out.left(text.out.indexOf('\n') + 1));

    // Above the audio and the container's bytes, but too little for any video: the shortfall
    // in MB and percent.
    const QJsonObject file =
        JsonOf(Planner()({"--json", clips.Path("25.mkv")}))["files"].toArray().first().toObject();
    const QByteArray above = QByteArray::number(file["audio_bytes"].toInteger() +
                                                file["container_bytes"].toInteger() + 100);
    const PlannerRun shortfall = Planner()({"--size", above, clips.Path("25.mkv")});
    EXPECT_EQ(shortfall.exitCode, 1);
    EXPECT_TRUE(shortfall.out.startsWith("Does not fit: 1 file, 0:03 need "))
        << shortfall.out.constData();
}

TEST_F(PlannerTest, ANameThatIsNotUtf8ComesBackAsItsBytes)
{
    const QByteArray name = PlannerFiles::Get().Path("caf\xe9 \xff.mkv");
    ASSERT_TRUE(Exists(name));
    const PlannerRun run = Planner()({"--json", "--size", "CD", name});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The JSON is UTF-8 throughout; the bytes are escapes in it.
    EXPECT_EQ(QString::fromUtf8(run.out).toUtf8(), run.out);
    EXPECT_TRUE(run.out.contains("caf\\udce9 \\udcff.mkv")) << run.out.constData();
    const QJsonObject file = JsonOf(run)["files"].toArray().first().toObject();
    EXPECT_EQ(fsEncode(file["path"].toString()), name);
    EXPECT_EQ(QByteArray::fromHex(file["path_hex"].toString().toLatin1()), name);
    EXPECT_TRUE(Exists(fsEncode(file["path"].toString())));

    // Found in a folder, the same; the text holds the same escapes.
    const PlannerRun text = Planner()({"--size", "CD", PlannerFiles::Get().Path("")});
    EXPECT_TRUE(text.out.contains("caf\\udce9 \\udcff.mkv\t0:03\t")) << text.out.constData();
}

TEST_F(PlannerTest, PathsAreAsNamedAndTwoEpisodesOfOneNameStayApart)
{
    const PlannerRun run = Planner()({"--json", "--size", "CD", "seasons/S01", "./seasons/S02/"},
                                     QFile::decodeName(PlannerFiles::Get().Path("")));
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonArray files = JsonOf(run)["files"].toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toObject()["path"].toString(), QStringLiteral("seasons/S01/Episode 1.mkv"));
    EXPECT_EQ(files[1].toObject()["path"].toString(),
              QStringLiteral("./seasons/S02/Episode 1.mkv"));
    EXPECT_EQ(files[0].toObject()["name"].toString(), QStringLiteral("S01/Episode 1.mkv"));
    EXPECT_EQ(files[1].toObject()["name"].toString(), QStringLiteral("S02/Episode 1.mkv"));
}

TEST_F(PlannerTest, AMissingFileIsPassedOverAndTheRestPlanned)
{
    const QByteArray missing = clips.Path("not there.mkv");
    const PlannerRun run =
        Planner()({"--json", clips.Path("25.mkv"), missing, clips.Path("long.srt")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonObject json = JsonOf(run);
    EXPECT_EQ(json["files"].toArray().size(), 1);
    const QJsonArray passed = json["passed_over"].toArray();
    ASSERT_EQ(passed.size(), 2);
    EXPECT_EQ(fsEncode(passed[0].toObject()["path"].toString()), missing);
    EXPECT_FALSE(passed[0].toObject()["reason"].toString().isEmpty());
    EXPECT_EQ(fsEncode(passed[1].toObject()["path"].toString()), clips.Path("long.srt"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

struct RefusalCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* start;  // of the one line on stderr, after "vantor-velt-plan: "
};

class PlannerRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlannerRefusalTest, EndsWithTwoAndOneLineNamingTheArgument)
{
    QList<QByteArray> arguments;
    for (const char* argument : GetParam().arguments) arguments << argument;
    // A readable file too, so that only the argument refused can be the reason.
    arguments << Clips::Get().Path("25.mkv");
    if (std::string(GetParam().name).starts_with("Nothing")) arguments.removeLast();
    const PlannerRun run = Planner()(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    EXPECT_TRUE(run.err.endsWith('\n'));
    EXPECT_TRUE(run.err.startsWith(QByteArray("vantor-velt-plan: ") + GetParam().start))
        << run.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerRefusalTest,
    ::testing::Values(
        RefusalCase{"SizeZero", {"--size", "0"}, "--size \"0\": is not above 0 bytes; give bytes"},
        RefusalCase{"SizeNegative", {"--size", "-700MB"}, "--size \"-700MB\": is negative; "},
        RefusalCase{"SizeBeyondAnExabyte",
                    {"--size", "1000001TB"},
                    "--size \"1000001TB\": is beyond 1 EB; "},
        RefusalCase{"SizeUnparseable", {"--size", "a CD"}, "--size \"a CD\": is not a size; "},
        RefusalCase{"Container",
                    {"--container", "mpg"},
                    "--container \"mpg\": is not a container; accepted: mkv, webm, mp4, mov, "
                    "avi, ts, m2ts"},
        RefusalCase{"Audio",
                    {"--audio", "aac"},
                    "--audio \"aac\": is not an audio form; "
                    "accepted: copy"},
        RefusalCase{"Option", {"--verbose"}, "\"--verbose\": is not an option; accepted: "},
        RefusalCase{"NothingNamed", {"--size", "CD"}, "FILE|FOLDER: none given"},
        RefusalCase{"NothingReadable",
                    {"/nonexistent/ep1.mkv", "/etc/hostname"},
                    "FILE|FOLDER: nothing readable: /nonexistent/ep1.mkv: "}));

TEST_F(PlannerTest, SizeHelpListsTheMediaWithTheirBytes)
{
    const PlannerRun run = Planner()({"--size", "help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const Medium& medium : media()) {
        EXPECT_TRUE(run.out.contains(QByteArray::number(medium.capacityBytes) + " bytes\n"))
            << medium.name;
        EXPECT_TRUE(run.out.contains(medium.name)) << medium.name;
    }
}

TEST_F(PlannerTest, WithoutASettingsFileTheSizeIsTheFirstStartsAndWithoutAReaderNothingReads)
{
    const PlannerCopy bare(PlannerCopy::Beside::Reader);
    const PlannerRun run = bare({"--json", clips.Path("25.mkv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(JsonOf(run)["target_bytes"].toInteger(), VeltSettings{}.fileSize * kMegabyte);

    const PlannerCopy alone(PlannerCopy::Beside::Nothing);
    const PlannerRun unread = alone({clips.Path("25.mkv")});
    EXPECT_EQ(unread.exitCode, 2);
    EXPECT_TRUE(unread.out.isEmpty());
    EXPECT_TRUE(
        unread.err.startsWith("vantor-velt-plan: FILE|FOLDER: cannot be read without the "
                              "file reader "))
        << unread.err.constData();
}

}  // namespace
