#include "core/videofile/reader/VideoFileProbe.h"

#include "core/videofile/reader/ProbeAnswerForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kReaderName = QStringLiteral("vantor-velt-probe" VELT_EXECUTABLE_SUFFIX);
// Far more than any real answer: one line per stream, at most 256 audio and 1,024 subtitle
// streams. The progress lines before it are taken as they come and count for nothing.
constexpr qsizetype kMostOutput = qsizetype{256} * 1024;
constexpr int kExitRefused = 2;
const QByteArray kProgress =
    QByteArray(probeanswer::kProgressWord.data(), qsizetype(probeanswer::kProgressWord.size())) +
    ' ';
// What every answer of every version starts with: anything else is no answer, from its first
// bytes on.
const QByteArray kAnswerStart =
    QByteArray(probeanswer::kHeader.data(), qsizetype(probeanswer::kHeader.size())).chopped(1);
// "progress 1000\n" at most.
constexpr qsizetype kLongestProgressLine = 14;

}  // namespace

VideoFileProbe::VideoFileProbe(QString reader, std::chrono::milliseconds timeLimit, QObject* parent)
    : QObject(parent),
      m_reader(std::move(reader)),
      m_timeLimit(timeLimit),
      m_clock(&ReaderDeadline::Clock::now),
      m_deadline(timeLimit, timeLimit)
{
    m_timer.setSingleShot(true);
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
    return QDir::cleanPath(
        folder.filePath(QStringLiteral("../libexec/vantor-velt/") + kReaderName));
}

void VideoFileProbe::setTimeLimit(std::chrono::milliseconds limit)
{
    m_timeLimit = limit;
}

void VideoFileProbe::setCountingBound(std::chrono::milliseconds bound)
{
    m_countingBound = bound;
}

void VideoFileProbe::setMemoryLimit(std::optional<qint64> bytes)
{
    m_memoryLimit = bytes;
}

void VideoFileProbe::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void VideoFileProbe::read(const QByteArray& fileName, Reading reading)
{
    stop();
    m_output.clear();
    m_reading = reading;
    m_permille = -1;
    m_answerStarted = false;
    m_deadline = ReaderDeadline(m_timeLimit, reading == Reading::CountStreamBytes ? m_countingBound
                                                                                  : m_timeLimit);
    m_process = new HelperProcess(this);
    // The name goes as hexadecimal: every byte arrives as it is, none is read as an option.
    QStringList arguments;
    if (reading == Reading::CountStreamBytes) arguments << QStringLiteral("--count");
    if (m_memoryLimit)
        arguments << QStringLiteral("--memory") << QString::number(*m_memoryLimit >> 20);
    arguments << QStringLiteral("--hex") << QString::fromLatin1(fileName.toHex());
    connect(m_process, &HelperProcess::readyRead, this, &VideoFileProbe::onOutput);
    connect(m_process, &HelperProcess::finished, this, &VideoFileProbe::onFinished);
    connect(m_process, &HelperProcess::failedToStart, this, [this] {
        report({ReaderFailure::Missing, {}});
    });
    m_deadline.start(m_clock());
    m_timer.start(m_deadline.remaining(m_clock()));
    m_process->start(m_reader, arguments);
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
    if (timedOut()) return;
    const HelperProcess* const process = m_process;
    m_output += m_process->readAll();
    // A slot of the progress that started another read leaves this one's output alone.
    if (!takeProgress() || (m_process == process && m_output.size() > kMostOutput))
        report({ReaderFailure::Garbage, {}});
}

bool VideoFileProbe::takeProgress()
{
    while (!m_answerStarted && !m_output.isEmpty()) {
        if (m_reading == Reading::Headers ||
            !kProgress.startsWith(m_output.left(kProgress.size()))) {
            m_answerStarted = true;
            break;
        }
        const qsizetype end = m_output.indexOf('\n');
        if (end < 0) return m_output.size() < kLongestProgressLine;
        const QByteArrayView line = QByteArrayView(m_output).first(end);
        if (!line.startsWith(kProgress)) return false;
        const QByteArrayView digits = line.sliced(kProgress.size());
        const bool ok =
            digits.size() >= 1 && digits.size() <= 4 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int permille = ok ? digits.toByteArray().toInt() : -1;
        // Each line further than the last: a reader that repeats itself makes no progress.
        if (permille <= m_permille || permille > probeanswer::kMostProgress) return false;
        m_permille = permille;
        m_output.remove(0, end + 1);
        m_deadline.progressed(m_clock());
        m_timer.start(m_deadline.remaining(m_clock()));
        const HelperProcess* const process = m_process;
        emit progressed(permille);
        // A slot that cancelled this read or started another has left nothing of it to take.
        if (m_process != process) return true;
    }
    return !m_answerStarted || kAnswerStart.startsWith(m_output.left(kAnswerStart.size()));
}

bool VideoFileProbe::timedOut()
{
    if (!m_deadline.isPassed(m_clock())) return false;
    report({ReaderFailure::TimedOut, {}});
    return true;
}

void VideoFileProbe::onFinished(int exitCode, bool crashed)
{
    if (crashed) {
        report({ReaderFailure::Crashed, {}});
        return;
    }
    if (timedOut()) return;
    const HelperProcess* const process = m_process;
    m_output += m_process->readAll();
    const bool progressTaken = takeProgress();
    if (m_process != process) return;
    if (!progressTaken || m_output.size() > kMostOutput) {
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

void VideoFileProbe::onTimeout()
{
    // The clock decides, not the timer: the timer only wakes the check up.
    if (!timedOut()) m_timer.start(m_deadline.remaining(m_clock()));
}

void VideoFileProbe::stop()
{
    m_timer.stop();
    if (!m_process) return;
    HelperProcess* process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    // Killed and let go: a reader the kernel holds ends when its file system answers.
    process->stop();
    process->deleteLater();
}

void VideoFileProbe::report(const Result& result)
{
    if (!m_process) return;
    stop();
    emit finished(result);
}
