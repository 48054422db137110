#pragma once

#include "core/process/HelperProcess.h"
#include "core/videofile/reader/ProbeAnswer.h"
#include "core/videofile/reader/ReaderDeadline.h"
#include "core/videofile/reader/ReaderFailure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Runs the file reader vantor-velt-probe on one file, without blocking the event loop, and
// reports its answer once. A reader that is missing, crashes, runs past the time limit or writes
// more than an answer can hold is stopped and reported as a failure: it cannot take the
// calculator with it. A reader that does not end when stopped (the kernel holds it in a read of
// a file system that stopped answering) is let go, never waited for. A reader that counts the
// streams' bytes has the time limit from its last progress, up to an overall bound: an honest count
// of a long file is not cut short, a reader stuck in a damaged one still ends.
class VideoFileProbe : public QObject {
    Q_OBJECT

  public:
    struct Result {
        // Set where the reader itself went wrong; the answer is then empty.
        std::optional<ReaderFailure> failure;
        ProbeAnswer answer;
    };

    // What the reader is asked: the headers only (fast), or also each audio and subtitle
    // stream's bytes, counted by reading the file's packets where the headers do not state them.
    enum class Reading { Headers, CountStreamBytes };
    using Clock = std::function<ReaderDeadline::Clock::time_point()>;

    // The longest a counting read may take however it progresses.
    static constexpr std::chrono::minutes kCountingBound{10};

    explicit VideoFileProbe(QString reader = readerBesideProgram(),
                            std::chrono::milliseconds timeLimit = std::chrono::seconds(10),
                            QObject* parent = nullptr);
    ~VideoFileProbe() override;

    // The reader beside the running program (a build tree, a portable copy), else where an
    // install puts it: <prefix>/libexec/vantor-velt/ beside <prefix>/bin/.
    static QString readerBesideProgram();

    // For the reads started from now on: the limit without progress, and a counting read's
    // overall bound.
    void setTimeLimit(std::chrono::milliseconds limit);
    void setCountingBound(std::chrono::milliseconds bound);
    // For the reads started from now on: the most memory the reader may take, in whole MiB
    // (ReaderBudget's share of the set's memory); unset, the reader's own limit, the most it
    // allows. A file that needs more is refused as needing too much memory.
    void setMemoryLimit(std::optional<qint64> bytes);
    // The clock the limits are measured by (the steady clock unless set; tests set their own).
    void setClock(Clock clock);

    // Reads the file of these name bytes, exactly as the file system spells them. A read still
    // running is abandoned: only the last file read is reported.
    void read(const QByteArray& fileName, Reading reading = Reading::Headers);
    // Stops the read under way, if any, and its reader: nothing more is reported of it.
    void cancel();
    bool isReading() const;
    // What the last read asked of the reader.
    Reading reading() const { return m_reading; }

  signals:
    void finished(const VideoFileProbe::Result& result);
    // While a counting read goes through the file: how far it is, in thousandths, each time that
    // rises.
    void progressed(int permille);

  private:
    void onOutput();
    void onFinished(int exitCode, bool crashed);
    void onTimeout();
    // Takes the progress lines from the start of the output; false where the output is no
    // answer: a progress line that is not one, or other bytes than an answer starts with.
    bool takeProgress();
    bool timedOut();
    void stop();
    void report(const Result& result);

    QString m_reader;
    std::chrono::milliseconds m_timeLimit;
    std::chrono::milliseconds m_countingBound = kCountingBound;
    std::optional<qint64> m_memoryLimit;
    Clock m_clock;
    ReaderDeadline m_deadline;
    QTimer m_timer;
    HelperProcess* m_process = nullptr;
    Reading m_reading = Reading::Headers;
    int m_permille = -1;
    bool m_answerStarted = false;
    QByteArray m_output;
};
