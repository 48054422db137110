#include "core/process/HelperProcess.h"

#include <QProcess>

// QProcess waits for its process when it is destroyed while that runs; the one QProcess of a run
// therefore has no parent and is freed only once its process has ended. Killing is
// TerminateProcess, which returns at once; a helper that still runs when the program ends is
// simply never freed.
struct HelperProcess::Run {
    QProcess* process = nullptr;
};

HelperProcess::HelperProcess(QObject* parent) : QObject(parent) {}

HelperProcess::~HelperProcess()
{
    stop();
}

void HelperProcess::start(const QString& program, const QStringList& arguments)
{
    stop();
    m_run = std::make_unique<Run>();
    auto* process = new QProcess;
    m_run->process = process;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, &HelperProcess::readyRead);
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        emit finished(exitCode, status == QProcess::CrashExit);
    });
    // Queued: QProcess tells of a failed start from within start() itself.
    connect(
        process, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) emit failedToStart();
        },
        Qt::QueuedConnection);
    process->start(QIODevice::ReadOnly);
}

void HelperProcess::stop()
{
    if (!m_run) return;
    QProcess* const process = std::exchange(m_run->process, nullptr);
    m_run.reset();
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

bool HelperProcess::isRunning() const
{
    return m_run && m_run->process->state() != QProcess::NotRunning;
}

QByteArray HelperProcess::readAll()
{
    return m_run ? m_run->process->readAllStandardOutput() : QByteArray();
}
