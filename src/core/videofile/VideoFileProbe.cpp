#include "core/videofile/VideoFileProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kReaderName = QStringLiteral("vantor-velt-probe" VELT_EXECUTABLE_SUFFIX);
// Far more than any real answer: one line per stream.
constexpr qsizetype kMostOutput = qsizetype{64} * 1024;
constexpr int kExitRefused = 2;

}  // namespace

VideoFileProbe::VideoFileProbe(QString reader, std::chrono::milliseconds timeLimit,
                               QObject* parent)
    : QObject(parent), m_reader(std::move(reader))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeLimit);
    connect(&m_timer, &QTimer::timeout, this, &VideoFileProbe::onTimeout);
}

VideoFileProbe::~VideoFileProbe()
{
    stop();
}

QString VideoFileProbe::readerBesideProgram()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    QString beside = folder.filePath(kReaderName);
    if (QFileInfo(beside).isExecutable()) return beside;
    return QDir::cleanPath(folder.filePath(QStringLiteral("../libexec/vantor-velt/") + kReaderName));
}

void VideoFileProbe::setTimeLimit(std::chrono::milliseconds limit)
{
    m_timer.setInterval(limit);
}

void VideoFileProbe::read(const QByteArray& fileName)
{
    stop();
    m_output.clear();
    m_process = new QProcess(this);
    m_process->setProgram(m_reader);
    // The name goes as hexadecimal: every byte arrives as it is, none is read as an option.
    m_process->setArguments({QStringLiteral("--hex"), QString::fromLatin1(fileName.toHex())});
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &VideoFileProbe::onOutput);
    connect(m_process, &QProcess::finished, this, &VideoFileProbe::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &VideoFileProbe::onError);
    m_timer.start();
    m_process->start(QIODevice::ReadOnly);
}

void VideoFileProbe::cancel()
{
    stop();
}

bool VideoFileProbe::isReading() const
{
    return m_process != nullptr;
}

void VideoFileProbe::onOutput()
{
    m_output += m_process->readAllStandardOutput();
    if (m_output.size() > kMostOutput) report({ReaderFailure::Garbage, {}});
}

void VideoFileProbe::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (status == QProcess::CrashExit) {
        report({ReaderFailure::Crashed, {}});
        return;
    }
    m_output += m_process->readAllStandardOutput();
    if (m_output.size() > kMostOutput) {
        report({ReaderFailure::Garbage, {}});
        return;
    }
    const ProbeAnswer answer = parseProbeAnswer(m_output);
    const bool agrees = (exitCode == 0 && answer.kind == ProbeAnswer::Kind::Facts) ||
                        (exitCode == kExitRefused && answer.kind == ProbeAnswer::Kind::Refused);
    if (!agrees) {
        report({ReaderFailure::Garbage, {}});
        return;
    }
    report({std::nullopt, answer});
}

void VideoFileProbe::onError(QProcess::ProcessError error)
{
    // A crash and a time-out come with finished() or from this class itself.
    if (error == QProcess::FailedToStart) report({ReaderFailure::Missing, {}});
}

void VideoFileProbe::onTimeout()
{
    report({ReaderFailure::TimedOut, {}});
}

void VideoFileProbe::stop()
{
    m_timer.stop();
    if (!m_process) return;
    QProcess* process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
    process->deleteLater();
}

void VideoFileProbe::report(const Result& result)
{
    if (!m_process) return;
    stop();
    emit finished(result);
}
