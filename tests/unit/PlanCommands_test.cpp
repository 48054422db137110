#include "core/plan/PlanCommands.h"
#include "core/plan/EncodeOutputs.h"
#include "core/plan/EncodeStreams.h"
#include "core/plan/PlanNames.h"
#include "core/plan/ShellQuote.h"
#include "core/text/Utf8.h"

#include "support/HostileNames.h"
#include "support/QtPrinters.h"
#include "support/RunShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Words = QList<QByteArray>;

PlannedFile plannedFile(const QByteArray& path, const char* bitrate = "300k")
{
    PlannedFile file;
    file.path = path;
    file.name = planNameOfBytes(path);
    file.seconds = 10;
    file.videoBitrateText = QString::fromLatin1(bitrate);
    file.fits = true;
    return file;
}

SetPlan planOf(const QList<QByteArray>& paths, Container container = Container::Matroska,
               AudioChoice audio = {})
{
    SetPlan plan;
    plan.targetBytes = 25'000'000;
    plan.container = container;
    plan.audio = audio;
    for (const QByteArray& path : paths) plan.files << plannedFile(path);
    plan.totalSeconds = 10 * paths.size();
    plan.fits = true;
    return plan;
}

QList<PlanInputFile> videoInputs(const SetPlan& plan, const QList<SubtitleStreamFacts>& subtitles)
{
    QList<PlanInputFile> inputs;
    for (const PlannedFile& file : plan.files) {
        PlanInputFile input{file.path, {}};
        input.facts.video = VideoStreamFacts{};
        input.facts.subtitleStreams = subtitles;
        inputs << input;
    }
    return inputs;
}

// Where `part` stands in `words` as one run of words.
bool holds(const Words& words, const Words& part)
{
    for (qsizetype at = 0; at + part.size() <= words.size(); ++at) {
        if (words.mid(at, part.size()) == part) return true;
    }
    return false;
}

QByteArray after(const Words& words, const QByteArray& option)
{
    const qsizetype at = words.indexOf(option);
    return at >= 0 && at + 1 < words.size() ? words.at(at + 1) : QByteArray();
}

// The commands run by sh in a folder of their own with an ffmpeg that only writes down the
// arguments it was given, each run to a file of its own; FAIL_AT makes that run fail.
class CommandsRun : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid() && work.isValid() && log.isValid());
        QFile ffmpeg(QDir(bin.path()).filePath(QStringLiteral("ffmpeg")));
        ASSERT_TRUE(ffmpeg.open(QIODevice::WriteOnly));
        ffmpeg.write(
            "#!/bin/sh\n"
            "n=$(ls \"$FFMPEG_LOG\" | wc -l)\n"
            "for a; do printf '%s\\0' \"$a\"; done > \"$FFMPEG_LOG/$((n + 100))\"\n"
            "[ \"$n\" != \"$FAIL_AT\" ]\n");
        ffmpeg.close();
        ffmpeg.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ShellResult Run(const QByteArray& script, const QString& failAt = QStringLiteral("none"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
                           bin.path() + ':' + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("FFMPEG_LOG"), log.path());
        environment.insert(QStringLiteral("FAIL_AT"), failAt);
        before = Listing();
        return runShell(script, work.path(), environment);
    }

    // Each ffmpeg run's arguments, in the order run.
    QList<Words> Runs() const
    {
        QList<Words> runs;
        const QDir folder(log.path());
        for (const QString& entry : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(entry));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            Words words = file.readAll().split('\0');
            words.removeLast();  // after the last argument's end
            runs << words;
        }
        return runs;
    }

    QStringList Listing() const
    {
        return QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    QTemporaryDir bin;
    QTemporaryDir work;
    QTemporaryDir log;
    QStringList before;
};

class HostileNamesRun : public CommandsRun, public testing::WithParamInterface<bool> {};

// Every hostile name, in the folder the commands run in and in a folder below it: ffmpeg gets
// each as its bytes behind "file:", for pass 1 and pass 2, nothing else runs, and each output is
// beside its source, new and its own.
TEST_P(HostileNamesRun, NamesReachFfmpegAsTheirBytes)
{
    QList<QByteArray> paths;
    for (const QByteArray& name : hostileNames()) {
        paths << name + ".mkv";
        paths << "sub dir/" + name;
    }
    const SetPlan plan = planOf(paths);
    CommandOptions options;
    options.utf8Text = GetParam();
    const QByteArray script = planCommands(plan, videoInputs(plan, {}), options);
    if (options.utf8Text) {
        EXPECT_TRUE(text::isUtf8(script));
    }

    const ShellResult result = Run(script);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(Listing(), before) << "the commands made or removed a file";
    const QList<Words> runs = Runs();
    ASSERT_EQ(runs.size(), 2 * paths.size());
    QSet<QByteArray> outputs;
    QSet<QByteArray> logs;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const Words& first = runs.at(2 * i);
        const Words& second = runs.at(2 * i + 1);
        const QByteArray source = "file:" + notAnOption(paths.at(i));
        EXPECT_EQ(after(first, "-i"), source);
        EXPECT_EQ(after(second, "-i"), source);
        EXPECT_EQ(after(first, "-passlogfile"), after(second, "-passlogfile"));
        const QByteArray& output = second.last();
        EXPECT_TRUE(output.startsWith("file:")) << output.constData();
        EXPECT_TRUE(output.endsWith(".velt.mkv")) << output.constData();
        const qsizetype slash = source.lastIndexOf('/');
        EXPECT_EQ(output.first(slash + 1), source.first(slash + 1)) << "beside its source";
        EXPECT_FALSE(paths.contains(output.sliced(5)));
        outputs.insert(output);
        logs.insert(after(first, "-passlogfile"));
    }
    EXPECT_EQ(outputs.size(), paths.size()) << "two files share an output";
    EXPECT_EQ(logs.size(), paths.size()) << "two files share a pass log";
}

INSTANTIATE_TEST_SUITE_P(BytesAndText, HostileNamesRun, testing::Bool());

TEST_F(CommandsRun, StopsAtTheFirstFailingPass)
{
    const SetPlan plan = planOf({"a.mkv", "b.mkv"});
    const ShellResult result =
        Run(planCommands(plan, videoInputs(plan, {}), {}), QStringLiteral("1"));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(Runs().size(), 2) << "a's second pass failed; b must not start";
}

TEST_F(CommandsRun, APlanThatDoesNotFitEncodesNothingAndFails)
{
    SetPlan plan = planOf({"a.mkv"});
    plan.fits = false;
    plan.shortfall = 1234;
    plan.files.first().videoBitrateText.clear();
    const ShellResult result = Run(planCommands(plan, videoInputs(plan, {}), {}));
    EXPECT_EQ(result.exitCode, 1);
    // The plan's own first line, which tells by how much.
    const QByteArray first = planText(plan).section(u'\n', 0, 0).toUtf8();
    EXPECT_TRUE(first.startsWith("Does not fit")) << first.constData();
    EXPECT_TRUE(result.err.startsWith(first)) << result.err.constData();
    EXPECT_TRUE(Runs().isEmpty());
}

TEST_F(CommandsRun, AFolderNamedTakesEveryOutputOnceAndIsMade)
{
    const SetPlan plan = planOf({"S01/Episode 1.mkv", "S02/Episode 1.mkv", "-z.mp4"});
    CommandOptions options;
    options.outputFolder = "-out put";
    const ShellResult result = Run(planCommands(plan, videoInputs(plan, {}), options));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath(QStringLiteral("-out put"))).isDir());
    const QList<Words> runs = Runs();
    ASSERT_EQ(runs.size(), 6);
    EXPECT_EQ(runs.at(1).last(), "file:./-out put/Episode 1.velt.mkv");
    EXPECT_EQ(runs.at(3).last(), "file:./-out put/Episode 1 (2).velt.mkv");
    EXPECT_EQ(runs.at(5).last(), "file:./-out put/-z.velt.mkv");
}

// The passes of one file: pass 1 reads the video alone into nothing, pass 2 the streams the plan
// counts into the container; the pass log is the output's and is removed after.
TEST_F(CommandsRun, TwoPassesWithOneLogRemovedAfter)
{
    const SetPlan plan = planOf({"ep.mkv"});
    const QByteArray script = planCommands(plan, videoInputs(plan, {}), {});
    ASSERT_EQ(Run(script).exitCode, 0);
    const QList<Words> runs = Runs();
    ASSERT_EQ(runs.size(), 2);
    const Words video = {"-map", "0:V:0",   "-fps_mode", "passthrough",
                         "-c:v", "libx264", "-b:v",      "300k"};
    EXPECT_TRUE(holds(runs.at(0), video + Words{"-pass", "1", "-passlogfile", "ep.velt.mkv.pass"}));
    EXPECT_TRUE(holds(runs.at(0), {"-an", "-sn", "-f", "null", "-"}));
    EXPECT_TRUE(holds(runs.at(1), video + Words{"-pass", "2", "-passlogfile", "ep.velt.mkv.pass"}));
    EXPECT_TRUE(holds(runs.at(1), {"-f", "matroska", "file:ep.velt.mkv"}));
    for (const Words& run : runs) {
        EXPECT_TRUE(holds(run, {"-nostdin", "-n"})) << "ffmpeg reads the commands' input or "
                                                       "overwrites a file";
    }
    EXPECT_TRUE(script.contains("rm -f -- ep.velt.mkv.pass-0.log ep.velt.mkv.pass-0.log.mbtree"))
        << script.constData();
}

TEST_F(CommandsRun, AFileWithoutPictureHasItsAudioMuxedInOneRun)
{
    const SetPlan plan = planOf({"song.m4a"}, Container::Mp4);
    QList<PlanInputFile> inputs = videoInputs(plan, {});
    inputs.first().facts.video.reset();
    ASSERT_EQ(Run(planCommands(plan, inputs, {})).exitCode, 0);
    const QList<Words> runs = Runs();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(runs.first().contains("-pass"));
    EXPECT_TRUE(holds(runs.first(), {"-map", "0:a?", "-c:a", "copy", "-f", "mp4"}));
}

struct StreamCase {
    Container container;
    AudioChoice audio;
    Words expected;  // a run of pass 2's words
};

void PrintTo(const StreamCase& run, std::ostream* os)
{
    *os << encoder::containerInfo(run.container).key << ", audio mode " << int(run.audio.mode);
}

class PassTwoStreams : public CommandsRun, public testing::WithParamInterface<StreamCase> {};

TEST_P(PassTwoStreams, AsPlanned)
{
    const SetPlan plan = planOf({"ep.mkv"}, GetParam().container, GetParam().audio);
    ASSERT_EQ(Run(planCommands(plan, videoInputs(plan, {}), {})).exitCode, 0);
    const QList<Words> runs = Runs();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_TRUE(holds(runs.at(1), GetParam().expected))
        << QByteArray(runs.at(1).join(' ')).constData();
    const QByteArray extension = encoder::containerInfo(GetParam().container).extension;
    EXPECT_TRUE(runs.at(1).last().endsWith(".velt." + extension));
}

constexpr AudioChoice kCopy{AudioChoice::Mode::Copy, 0, 0, false};
constexpr AudioChoice kNone{AudioChoice::Mode::None, 0, 0, false};
constexpr AudioChoice kTwoAt128{AudioChoice::Mode::Encode, 2, 128, false};
constexpr AudioChoice kPcm{AudioChoice::Mode::Encode, 1, 1536, true};

INSTANTIATE_TEST_SUITE_P(
    Table, PassTwoStreams,
    testing::Values(
        StreamCase{Container::Matroska, kCopy, {"-map", "0:a?", "-c:a", "copy"}},
        StreamCase{Container::Mp4, kNone, {"-an"}},
        StreamCase{Container::Mp4,
                   kTwoAt128,
                   {"-map", "0:a:0?", "-map", "0:a:1?", "-c:a", "aac", "-b:a", "128k"}},
        StreamCase{Container::Avi, kTwoAt128, {"-c:a", "libmp3lame", "-b:a", "128k", "-f", "avi"}},
        StreamCase{Container::WebM, kTwoAt128, {"-c:a", "libopus", "-b:a", "128k", "-f", "webm"}},
        StreamCase{Container::WebM, kCopy, {"-c:v", "libvpx-vp9"}},
        StreamCase{Container::MpegTs, kCopy, {"-f", "mpegts", "file:ep.velt.ts"}},
        StreamCase{Container::M2ts, kCopy, {"-f", "mpegts", "-mpegts_m2ts_mode", "1"}},
        StreamCase{Container::M2ts,
                   kPcm,
                   {"-map", "0:a:0?", "-c:a", "pcm_bluray", "-ar", "48000", "-ac", "2"}},
        StreamCase{Container::Mov, kPcm, {"-c:a", "pcm_s16le", "-ar", "48000", "-ac", "2"}}));

struct SubtitleCase {
    Container container;
    Words expected;  // the maps, then the codecs
};

void PrintTo(const SubtitleCase& run, std::ostream* os)
{
    *os << encoder::containerInfo(run.container).key;
}

class Subtitles : public testing::TestWithParam<SubtitleCase> {};

// A file with SubRip, MP4 text, Blu-ray pictures and DVB pictures, in that order.
TEST_P(Subtitles, KeepWhatTheContainerTakes)
{
    const QList<SubtitleStreamFacts> streams = {{QStringLiteral("subrip"), {}},
                                                {QStringLiteral("mov_text"), {}},
                                                {QStringLiteral("hdmv_pgs_subtitle"), {}},
                                                {QStringLiteral("dvb_subtitle"), {}}};
    EXPECT_EQ(subtitleArguments(GetParam().container, streams), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Subtitles,
    testing::Values(
        SubtitleCase{Container::Matroska,
                     {"-map", "0:s:0", "-map", "0:s:1", "-map", "0:s:2", "-map", "0:s:3", "-c:s:0",
                      "copy", "-c:s:1", "srt", "-c:s:2", "copy", "-c:s:3", "copy"}},
        SubtitleCase{Container::Mp4,
                     {"-map", "0:s:0", "-map", "0:s:1", "-c:s:0", "mov_text", "-c:s:1", "copy"}},
        SubtitleCase{Container::WebM,
                     {"-map", "0:s:0", "-map", "0:s:1", "-c:s:0", "webvtt", "-c:s:1", "webvtt"}},
        SubtitleCase{Container::Avi, {}},
        SubtitleCase{Container::MpegTs, {"-map", "0:s:3", "-c:s:0", "copy"}},
        SubtitleCase{Container::M2ts,
                     {"-map", "0:s:2", "-map", "0:s:3", "-c:s:0", "copy", "-c:s:1", "copy"}}));

TEST(PlanCommands, SubtitlesGoOnlyWithTheFilesOwnAudio)
{
    const QList<SubtitleStreamFacts> streams = {{QStringLiteral("subrip"), {}}};
    const SetPlan copied = planOf({"ep.mkv"});
    EXPECT_TRUE(planCommands(copied, videoInputs(copied, streams), {}).contains("-map 0:s:0"));
    const SetPlan encoded = planOf({"ep.mkv"}, Container::Matroska, kTwoAt128);
    EXPECT_FALSE(planCommands(encoded, videoInputs(encoded, streams), {}).contains("0:s:"));
}

struct OutputCase {
    QList<QByteArray> sources;
    QByteArray folder;
    bool windowsNames;
    QList<QByteArray> outputs;
};

void PrintTo(const OutputCase& run, std::ostream* os)
{
    *os << run.sources.join(", ").constData();
}

class Outputs : public testing::TestWithParam<OutputCase> {};

TEST_P(Outputs, NeverASourceNorAnothersOutput)
{
    EXPECT_EQ(encodeOutputs(GetParam().sources, GetParam().folder, "mkv", GetParam().windowsNames),
              GetParam().outputs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Outputs,
    testing::Values(
        OutputCase{{"/v/Episode 1.mp4", "clip", ".hidden"},
                   "",
                   false,
                   {"/v/Episode 1.velt.mkv", "clip.velt.mkv", ".hidden.velt.mkv"}},
        // A source already named as another's output, written another way.
        OutputCase{{"/v/a.mkv", "/v//./a.velt.mkv"},
                   "",
                   false,
                   {"/v/a (2).velt.mkv", "/v//./a.velt.velt.mkv"}},
        OutputCase{{"a.mkv", "a.mp4", "a.avi"},
                   "",
                   false,
                   {"a.velt.mkv", "a (2).velt.mkv", "a (3).velt.mkv"}},
        OutputCase{{"S01/ep.mkv", "S02/ep.mkv"},
                   "out/",
                   false,
                   {"out/ep.velt.mkv", "out/ep (2).velt.mkv"}},
        // Windows: one name in any ASCII case, either separator.
        OutputCase{{"C:\\v\\A.mkv", "C:\\v\\a.velt.MKV"},
                   "",
                   true,
                   {"C:\\v\\A (2).velt.mkv", "C:\\v\\a.velt.velt.mkv"}},
        OutputCase{{"C:\\v\\ep.mkv"}, "D:\\out", true, {"D:\\out\\ep.velt.mkv"}},
        // On Linux, letters' case makes two files.
        OutputCase{{"A.mkv", "a.velt.mkv"}, "", false, {"A.velt.mkv", "a.velt.velt.mkv"}}));

TEST(PlanCommands, PowerShellStopsAtTheFirstFailureAndQuotesEachName)
{
    const SetPlan plan =
        planOf({"C:\\Videos\\it's $(x) \xe2\x80\x99.mkv", "C:\\Videos\\b.mkv"}, Container::Mp4);
    CommandOptions options;
    options.shell = CommandShell::PowerShell;
    const QString text = QString::fromUtf8(planCommands(plan, videoInputs(plan, {}), options));
    EXPECT_TRUE(text.startsWith(u"# Vantor Velt")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"$ErrorActionPreference = 'Stop'"));
    EXPECT_TRUE(text.contains(u"'file:C:\\Videos\\it''s $(x) \u2019\u2019.mkv'"))
        << text.toStdString();
    const QStringList lines = text.split(u'\n');
    int runs = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(u"ffmpeg ")) continue;
        ++runs;
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines.at(i + 1), u"if ($LASTEXITCODE) { exit $LASTEXITCODE }");
    }
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(text.contains(u"Remove-Item -LiteralPath 'C:\\Videos\\b.velt.mp4.pass-0.log'"));
}

TEST(PlanCommands, PowerShellMakesTheFolderNamedAsItIs)
{
    const SetPlan plan = planOf({"C:\\Videos\\a.mkv"});
    CommandOptions options;
    options.shell = CommandShell::PowerShell;
    options.outputFolder = "D:\\out [1]";
    const QString text = QString::fromUtf8(planCommands(plan, videoInputs(plan, {}), options));
    EXPECT_TRUE(
        text.contains(u"$null = [System.IO.Directory]::CreateDirectory([System.IO.Path]"
                      u"::Combine($PWD.ProviderPath, 'D:\\out [1]'))\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"'file:D:\\out [1]\\a.velt.mkv'")) << text.toStdString();
}

TEST(PlanCommands, PowerShellRefusesANameItCannotHold)
{
    const SetPlan plan = planOf({"good.mkv", "caf\xe9.mkv"});
    CommandOptions options;
    options.shell = CommandShell::PowerShell;
    const QByteArray text = planCommands(plan, videoInputs(plan, {}), options);
    EXPECT_FALSE(text.contains("\nffmpeg ")) << text.constData();
    EXPECT_TRUE(text.contains("not UTF-8"));
    EXPECT_TRUE(text.contains("exit 1"));
}

TEST(PlanCommands, ShellTextSaysWhatItIs)
{
    const SetPlan plan = planOf({"line\nbreak.mkv"});
    const QByteArray text = planCommands(plan, videoInputs(plan, {}), {});
    EXPECT_TRUE(text.startsWith("#!/bin/sh\n# Vantor Velt")) << text.constData();
    EXPECT_TRUE(text.contains("\nset -e\n"));
    // The name's line break, written out in the comment, does not end it.
    EXPECT_TRUE(text.contains("# 1 of 1: line\\nbreak.mkv, -b:v 300k, to line\\nbreak.velt.mkv\n"))
        << text.constData();
}

TEST(PlanCommands, ShellKeys)
{
    EXPECT_EQ(commandShellOfKey(u"sh"), CommandShell::Posix);
    EXPECT_EQ(commandShellOfKey(u"PowerShell"), CommandShell::PowerShell);
    EXPECT_EQ(commandShellOfKey(u"bash"), std::nullopt);
    EXPECT_EQ(commandShellOfKey(u""), std::nullopt);
}

}  // namespace
