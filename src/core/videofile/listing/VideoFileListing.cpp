#include "core/videofile/listing/VideoFileListing.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kListerName = QStringLiteral("vantor-velt-list" VELT_EXECUTABLE_SUFFIX);
// Far more than a listing of its limit of files and passed-over names can take.
constexpr qsizetype kMostOutput = qsizetype{64} * 1024 * 1024;
// The command line holds the names in hexadecimal: Windows takes 32,767 characters, Linux far
// more; names beyond go to a lister of their own.
#ifdef Q_OS_WIN
constexpr qsizetype kMostArgumentBytes = 30000;
#else
constexpr qsizetype kMostArgumentBytes = qsizetype{1024} * 1024;
#endif

ReaderDeadline::Clock::time_point now()
{
    return ReaderDeadline::Clock::now();
}

}  // namespace

VideoFileListing::VideoFileListing(QString lister, QObject* parent)
    : QObject(parent), m_lister(std::move(lister))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &VideoFileListing::onTimeout);
}

QString VideoFileListing::listerBeside(const QString& reader)
{
    return QDir(QFileInfo(reader).path()).filePath(kListerName);
}

void VideoFileListing::setTimeLimit(std::chrono::milliseconds silence,
                                    std::chrono::milliseconds overall)
{
    m_silence = silence;
    m_overall = overall;
}

void VideoFileListing::list(const QList<QByteArray>& names, int limit)
{
    cancel();
    m_names = names;
    m_limit = limit;
    m_next = 0;
    m_listed = {};
    m_filesShown = 0;
    if (names.isEmpty()) {
        // Nothing to list, told from the event loop as any listing is.
        m_timer.start(0);
        return;
    }
    startSegment();
}

void VideoFileListing::cancel()
{
    stopProcess();
    m_answer.reset();
}

void VideoFileListing::stopProcess()
{
    m_timer.stop();
    if (!m_process) return;
    HelperProcess* const process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    // Killed and let go: a lister the kernel holds ends when its file system answers.
    process->stop();
    process->deleteLater();
}

void VideoFileListing::startSegment()
{
    const int limit = qMax(0, m_limit - int(m_listed.files.size()));
    QStringList arguments{QString::number(limit)};
    qsizetype bytes = 0;
    m_segmentSize = 0;
    for (qsizetype i = m_next; i < m_names.size(); ++i) {
        const QString hex = QString::fromLatin1(m_names.at(i).toHex());
        if (m_segmentSize > 0 && bytes + hex.size() + 1 > kMostArgumentBytes) break;
        bytes += hex.size() + 1;
        arguments << hex;
        ++m_segmentSize;
    }
    m_answer.emplace(m_names.mid(m_next, m_segmentSize), limit);
    m_outputSize = 0;
    m_process = new HelperProcess(this);
    connect(m_process, &HelperProcess::readyRead, this, &VideoFileListing::onOutput);
    connect(m_process, &HelperProcess::finished, this, &VideoFileListing::onFinished);
    connect(m_process, &HelperProcess::failedToStart, this, [this] {
        cancel();
        emit listerMissing();
    });
    m_deadline = ReaderDeadline(m_silence, m_overall);
    m_deadline.start(now());
    m_timer.start(m_deadline.remaining(now()));
    m_process->start(m_lister, arguments);
}

void VideoFileListing::onOutput()
{
    const QByteArray bytes = m_process->readAll();
    if (bytes.isEmpty()) return;
    if (m_deadline.isPassed(now())) {
        failSegment(QStringLiteral("does not answer"));
        return;
    }
    m_outputSize += bytes.size();
    if (m_outputSize > kMostOutput || !m_answer->take(bytes)) {
        failSegment(QStringLiteral("could not be listed"));
        return;
    }
    m_deadline.progressed(now());
    m_timer.start(m_deadline.remaining(now()));
    const int files = int(m_listed.files.size() + m_answer->list().files.size());
    if (files > m_filesShown) {
        m_filesShown = files;
        emit progressed(files);
    }
}

void VideoFileListing::onFinished(int exitCode, bool crashed)
{
    const QByteArray bytes = m_process->readAll();
    m_outputSize += bytes.size();
    const bool taken = m_outputSize <= kMostOutput && m_answer->take(bytes);
    if (crashed || exitCode != 0 || !taken || !m_answer->isComplete()) {
        failSegment(QStringLiteral("could not be listed"));
        return;
    }
    stopProcess();
    takeAnswer();
    continueAfter(m_segmentSize);
}

void VideoFileListing::onTimeout()
{
    if (!m_process) {
        emit finished(m_listed);
        return;
    }
    // The clock decides, not the timer: the timer only wakes the check up.
    if (m_deadline.isPassed(now()))
        failSegment(QStringLiteral("does not answer"));
    else
        m_timer.start(m_deadline.remaining(now()));
}

void VideoFileListing::failSegment(const QString& reason)
{
    stopProcess();
    const int at = qMax(0, m_answer->named());
    takeAnswer();
    m_listed.passedOver.append({m_names.at(m_next + at), reason});
    continueAfter(at + 1);
}

void VideoFileListing::continueAfter(qsizetype names)
{
    m_next += names;
    if (m_next < m_names.size()) {
        startSegment();
        return;
    }
    m_answer.reset();
    emit finished(m_listed);
}

// What the segment's lister listed is kept: its lines were each checked as they came.
void VideoFileListing::takeAnswer()
{
    const VideoFileList& list = m_answer->list();
    m_listed.files += list.files;
    m_listed.passedOver += list.passedOver;
    m_listed.leftOut += list.leftOut;
}
