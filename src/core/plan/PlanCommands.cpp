#include "core/plan/PlanCommands.h"

#include "core/plan/EncodeOutputs.h"
#include "core/plan/EncodeStreams.h"
#include "core/plan/PlanNames.h"
#include "core/plan/ShellQuote.h"
#include "core/text/Utf8.h"
#include "core/videofile/words/VideoFileSetText.h"

#include <QHash>
#include <QLocale>
#include <QString>

namespace {

using Words = QList<QByteArray>;

// A name in a comment stays on the comment's line: every control and line-breaking character
// becomes "?".
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    }
    return text;
}

// The script's words and lines in one shell's form.
class Script {
  public:
    explicit Script(const CommandOptions& options) : m_options(options) {}

    bool isPowerShell() const { return m_options.shell == CommandShell::PowerShell; }

    QByteArray word(const QByteArray& bytes) const
    {
        if (isPowerShell()) return powerShellWord(QString::fromUtf8(bytes)).toUtf8();
        return m_options.utf8Text ? shellWordAsText(bytes) : shellWord(bytes);
    }

    // Whether the shell can name this file at all: PowerShell's strings are UTF-16, which holds
    // no byte that is not UTF-8.
    bool canName(const QByteArray& path) const { return !isPowerShell() || text::isUtf8(path); }

    void comment(const QString& text) { m_text += "# " + oneLine(text).toUtf8() + '\n'; }
    void blank() { m_text += '\n'; }
    void line(const QByteArray& text) { m_text += text + '\n'; }

    void header(const QString& about)
    {
        if (isPowerShell()) {
            comment(
                QStringLiteral("Vantor Velt: the plan's encodes as PowerShell commands (UTF-8 "
                               "text). Run them with: pwsh plan.ps1"));
            comment(
                QStringLiteral("Windows PowerShell 5.1 reads a script as UTF-8 only when it "
                               "begins with a byte order mark: save it so, or use pwsh."));
        } else {
            line("#!/bin/sh");
            comment(
                QStringLiteral("Vantor Velt: the plan's encodes as POSIX sh commands. Run "
                               "them with: sh plan.sh"));
        }
        comment(about);
        comment(
            QStringLiteral("Every file name is quoted by the shell's own rules; an output "
                           "already there stops the commands, nothing is overwritten."));
        if (isPowerShell()) {
            line("$ErrorActionPreference = 'Stop'");
            // PowerShell 7.3 and later hand a native command each argument exactly as quoted.
            line("$PSNativeCommandArgumentPassing = 'Standard'");
        } else {
            line("set -e");
        }
    }

    // A program run; the commands stop at the first that fails.
    void run(const Words& words)
    {
        QByteArray text;
        for (const QByteArray& w : words) {
            if (!text.isEmpty()) text += ' ';
            text += word(w);
        }
        line(text);
        if (isPowerShell()) line("if ($LASTEXITCODE) { exit $LASTEXITCODE }");
    }

    void makeFolder(const QByteArray& folder)
    {
        // .NET's own call, which takes the name as it is where a cmdlet's -Path reads [ ] * ?
        // as wildcards; a relative name is taken in PowerShell's current folder, as ffmpeg
        // takes it.
        if (isPowerShell())
            line(
                "$null = [System.IO.Directory]::CreateDirectory([System.IO.Path]::Combine("
                "$PWD.ProviderPath, " +
                word(folder) + "))");
        else
            run({"mkdir", "-p", "--", folder});
    }

    void remove(const Words& paths)
    {
        QByteArray list;
        for (const QByteArray& path : paths) {
            if (!list.isEmpty()) list += isPowerShell() ? ", " : " ";
            list += word(path);
        }
        if (isPowerShell())
            line("Remove-Item -LiteralPath " + list + " -ErrorAction Ignore");
        else
            line("rm -f -- " + list);
    }

    void fail(const QString& why)
    {
        const QByteArray message = word(why.toUtf8());
        if (isPowerShell()) {
            line("[Console]::Error.WriteLine(" + message + ")");
            line("exit 1");
        } else {
            // printf, not echo: dash's echo reads the backslashes of an escaped name.
            line("printf '%s\\n' " + message + " >&2");
            line("exit 1");
        }
    }

    QByteArray text() const { return m_text; }

  private:
    const CommandOptions& m_options;
    QByteArray m_text;
};

QString audioWords(const AudioChoice& audio)
{
    switch (audio.mode) {
        case AudioChoice::Mode::Copy:
            return QStringLiteral(
                "its audio copied as it is, its subtitles where the "
                "container takes them");
        case AudioChoice::Mode::None:
            return QStringLiteral("no audio");
        case AudioChoice::Mode::Encode:
            break;
    }
    if (audio.pcm) return QStringLiteral("%1 PCM audio stream(s)").arg(audio.streams);
    return QStringLiteral("%1 audio stream(s) at %2 kbit/s").arg(audio.streams).arg(audio.kbps);
}

Words ffmpegStart(const QByteArray& source)
{
    return {"ffmpeg", "-hide_banner", "-nostdin", "-n", "-i", "file:" + source};
}

Words videoPass(const PlannedFile& file, Container container, int pass, const QByteArray& log)
{
    // The frames as they come, in both passes: by its own rule ffmpeg would repeat or drop
    // frames for some muxers (MP4) and not for pass 1's null one, and pass 2 would then find
    // pass 1's statistics for other frames.
    return {"-map",         "0:V:0",
            "-fps_mode",    "passthrough",
            "-c:v",         videoEncoderFor(container),
            "-b:v",         file.videoBitrateText.toUtf8(),
            "-pass",        QByteArray::number(pass),
            "-passlogfile", log};
}

Words formatArguments(Container container)
{
    Words words;
    for (const QString& argument : encoder::ffmpegFormatArguments(container))
        words << argument.toUtf8();
    return words;
}

void encodeFile(Script& script, const PlannedFile& file, const VideoFileFacts* facts,
                const SetPlan& plan, const QByteArray& source, const QByteArray& output)
{
    const Words audio = audioArguments(plan.audio, plan.container);
    // The files' own subtitles go with their own audio, as the plan counts them.
    const Words subtitles = facts && plan.audio.mode == AudioChoice::Mode::Copy
                                ? subtitleArguments(plan.container, facts->subtitleStreams)
                                : Words{};
    const Words out = formatArguments(plan.container) + Words{"file:" + output};
    // A file of the set without a picture (a set of audio files alone) has its audio muxed.
    if (facts && !facts->video) {
        script.run(ffmpegStart(source) + audio + subtitles + out);
        return;
    }
    // Beside its output, so that files encoded side by side in one folder never share it.
    const QByteArray log = output + ".pass";
    script.run(ffmpegStart(source) + videoPass(file, plan.container, 1, log) +
               Words{"-an", "-sn", "-f", "null", "-"});
    script.run(ffmpegStart(source) + videoPass(file, plan.container, 2, log) + audio + subtitles +
               out);
    script.remove(
        {log + "-0.log", log + "-0.log.mbtree", log + "-0.log.temp", log + "-0.log.mbtree.temp"});
}

}  // namespace

std::optional<CommandShell> commandShellOfKey(QStringView key)
{
    if (key.compare(u"sh", Qt::CaseInsensitive) == 0) return CommandShell::Posix;
    if (key.compare(u"powershell", Qt::CaseInsensitive) == 0) return CommandShell::PowerShell;
    return std::nullopt;
}

QByteArray planCommands(const SetPlan& plan, const QList<PlanInputFile>& files,
                        const CommandOptions& options)
{
    Script script(options);
    const ContainerInfo& container = encoder::containerInfo(plan.container);
    const QLocale c = QLocale::c();
    const QString place =
        options.outputFolder.isEmpty()
            ? QStringLiteral("beside its source as NAME.velt.%1").arg(container.extension)
            : QStringLiteral("in %1").arg(QString::fromUtf8(options.outputFolder));
    const QString count = plan.files.size() == 1
                              ? QStringLiteral("1 file")
                              : QStringLiteral("%1 files").arg(plan.files.size());
    script.header(QStringLiteral("%1, %2 in all, into %3 bytes as %4: each in two ffmpeg "
                                 "passes at its -b:v (%5), %6; each %7.")
                      .arg(count, wholeSecondsText(plan.totalSeconds, c),
                           QString::number(plan.targetBytes), QLatin1StringView(container.caption),
                           QLatin1StringView(videoEncoderFor(plan.container)),
                           audioWords(plan.audio), place));

    if (!plan.fits) {
        script.blank();
        // In the plan's own words, its first line: by how much it does not fit.
        const QString why = planText(plan).section(QLatin1Char('\n'), 0, 0) +
                            QStringLiteral(". Nothing is encoded.");
        script.comment(why);
        script.fail(why);
        return script.text();
    }

    const bool windowsNames = options.shell == CommandShell::PowerShell;
    QList<QByteArray> sources;
    for (const PlannedFile& file : plan.files) sources << notAnOption(file.path);
    const QList<QByteArray> outputs = encodeOutputs(sources, notAnOption(options.outputFolder),
                                                    container.extension, windowsNames);
    QHash<QByteArray, const VideoFileFacts*> factsOf;
    for (const PlanInputFile& input : files) factsOf.insert(input.path, &input.facts);

    for (qsizetype i = 0; i < plan.files.size(); ++i) {
        if (script.canName(sources.at(i)) && script.canName(outputs.at(i))) continue;
        script.blank();
        const QString why = QStringLiteral(
                                "%1 has a name that is not UTF-8, which PowerShell "
                                "cannot name; nothing is encoded: use the sh "
                                "commands.")
                                .arg(escapedPlanName(plan.files.at(i).name));
        script.comment(why);
        script.fail(why);
        return script.text();
    }
    if (!options.outputFolder.isEmpty()) {
        script.blank();
        script.makeFolder(notAnOption(options.outputFolder));
    }
    for (qsizetype i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& file = plan.files.at(i);
        script.blank();
        script.comment(QStringLiteral("%1 of %2: %3, -b:v %4, to %5")
                           .arg(i + 1)
                           .arg(plan.files.size())
                           .arg(escapedPlanName(file.name), file.videoBitrateText,
                                escapedPlanName(planNameOfBytes(outputs.at(i).sliced(
                                    fileNameStart(outputs.at(i), windowsNames))))));
        encodeFile(script, file, factsOf.value(file.path), plan, sources.at(i), outputs.at(i));
    }
    return script.text();
}
