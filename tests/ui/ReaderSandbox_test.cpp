// The file reader's seccomp sandbox (src/probe/ReaderSandbox_unix.cpp): every answer the same as
// the same reader's without it (velt-probe-unsandboxed) over every clip the tests make and every
// damaged file of the reader's corpus, its headers read and its streams' bytes counted; and, from
// inside a reader at work (tests/support/SandboxWitness.cpp, preloaded), the kernel's filter in
// place and opening a file, a socket, a program and a process refused.
#include "VideoClips.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/wait.h>

#include <csignal>
#include <ostream>

namespace {

// More than the calculator waits: a reader that takes longer is a fault here.
constexpr int kMostMilliseconds = 20000;

struct Answer {
    bool finished = false;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    int status = -1;
    QByteArray output;

    bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << (answer.finished ? "" : "(hung) ")
         << (answer.exit == QProcess::NormalExit ? "" : "(crashed) ") << "status " << answer.status
         << ":\n"
         << answer.output.constData();
}

Answer Read(const char* reader, const QString& path, bool counting)
{
    QProcess process;
    process.setProgram(QString::fromUtf8(reader));
    QStringList arguments;
    if (counting) arguments << QStringLiteral("--count");
    arguments << QStringLiteral("--hex") << QString::fromLatin1(QFile::encodeName(path).toHex());
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    Answer answer;
    answer.finished = process.waitForFinished(kMostMilliseconds);
    if (!answer.finished) process.kill();
    answer.exit = process.exitStatus();
    answer.status = process.exitCode();
    answer.output = process.readAllStandardOutput();
    return answer;
}

QStringList EveryFile()
{
    const Clips& clips = Clips::Get();
    QStringList files;
    for (const QString& name : clips.Names()) files << clips.Folder() + QLatin1Char('/') + name;
    const QDir corpus(QStringLiteral(VELT_READER_CORPUS));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
        files << corpus.filePath(name);
    return files;
}

class SandboxedAnswer : public testing::TestWithParam<bool> {};

TEST_P(SandboxedAnswer, IsTheUnsandboxedReadersForEveryFile)
{
    const bool counting = GetParam();
    const QStringList files = EveryFile();
    ASSERT_GE(files.size(), 60);
    int facts = 0;
    for (const QString& file : files) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        const Answer sandboxed = Read(VELT_PROBE, file, counting);
        const Answer plain = Read(VELT_UNSANDBOXED_PROBE, file, counting);
        ASSERT_TRUE(plain.finished && plain.exit == QProcess::NormalExit) << name;
        EXPECT_EQ(sandboxed, plain) << name;
        if (plain.status == 0) ++facts;
    }
    // Most files are read: a comparison of refusals alone would prove little.
    EXPECT_GT(facts, files.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Readings, SandboxedAnswer, testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Counted" : "Headers");
                         });

struct Witnessed {
    QByteArray line;     // the witness's line
    QByteArray seccomp;  // the "Seccomp:" line of /proc/PID/status, while it is stopped
    Answer answer;
};

// The reader run with the witness preloaded, looked at while the witness holds it stopped, then
// let go on to its answer.
Witnessed Witness(const char* reader, const QString& path)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELT_SANDBOX_WITNESS));
    // A sanitized reader wants its runtime first among the libraries: the witness comes before.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromUtf8(reader),
                  {QStringLiteral("--hex"), QString::fromLatin1(QFile::encodeName(path).toHex())});
    Witnessed witnessed;
    process.setReadChannel(QProcess::StandardError);
    while (!process.canReadLine() && process.waitForReadyRead(kMostMilliseconds)) {
    }
    witnessed.line = process.readLine().trimmed();
    // Until the witness has stopped it (it writes its line first): a SIGCONT before would be lost.
    siginfo_t stopped{};
    ::waitid(P_PID, id_t(process.processId()), &stopped, WSTOPPED | WNOWAIT);
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Seccomp:")) witnessed.seccomp = line;
        }
    }
    ::kill(pid_t(process.processId()), SIGCONT);
    witnessed.answer.finished = process.waitForFinished(kMostMilliseconds);
    if (!witnessed.answer.finished) process.kill();
    witnessed.answer.exit = process.exitStatus();
    witnessed.answer.status = process.exitCode();
    witnessed.answer.output = process.readAllStandardOutput();
    return witnessed;
}

TEST(ReaderSandbox, AReaderAtWorkIsFilteredAndRefusedFilesSocketsProgramsAndProcesses)
{
    const QString clip = Clips::Get().Folder() + QStringLiteral("/25.mkv");
    const Witnessed sandboxed = Witness(VELT_PROBE, clip);
    EXPECT_EQ(sandboxed.seccomp, "Seccomp:\t2");
    EXPECT_EQ(sandboxed.line, "witness open=EPERM socket=EPERM exec=EPERM fork=EPERM");
    // Refused with an error, not killed: the reader goes on to its answer.
    EXPECT_TRUE(sandboxed.answer.finished);
    EXPECT_EQ(sandboxed.answer.exit, QProcess::NormalExit);
    EXPECT_EQ(sandboxed.answer, Read(VELT_PROBE, clip, false));

    // The witness's tries can work: without the sandbox they do (the program it starts is not
    // there).
    const Witnessed plain = Witness(VELT_UNSANDBOXED_PROBE, clip);
    EXPECT_EQ(plain.seccomp, "Seccomp:\t0");
    EXPECT_EQ(plain.line, "witness open=ok socket=ok exec=ENOENT fork=ok");
    EXPECT_EQ(plain.answer, sandboxed.answer);
}

}  // namespace
