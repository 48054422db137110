#pragma once

#include "core/videofile/ProbeAnswer.h"
#include "core/videofile/VideoFileText.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <chrono>

// Runs the file reader vantor-velt-probe on one file, without blocking the event loop, and
// reports its answer once. A reader that is missing, crashes, runs past the time limit or writes
// more than an answer can hold is stopped and reported as a failure: it cannot take the
// calculator with it.
class VideoFileProbe : public QObject {
    Q_OBJECT

public:
    struct Result {
        // Set where the reader itself went wrong; the answer is then empty.
        std::optional<ReaderFailure> failure;
        ProbeAnswer answer;
    };

    explicit VideoFileProbe(QString reader = readerBesideProgram(),
                            std::chrono::milliseconds timeLimit = std::chrono::seconds(10),
                            QObject* parent = nullptr);
    ~VideoFileProbe() override;

    // The reader beside the running program (a build tree, a portable copy), else where an
    // install puts it: <prefix>/libexec/vantor-velt/ beside <prefix>/bin/.
    static QString readerBesideProgram();

    // For the reads started from now on.
    void setTimeLimit(std::chrono::milliseconds limit);

    // Reads the file of these name bytes, exactly as the file system spells them. A read still
    // running is abandoned: only the last file read is reported.
    void read(const QByteArray& fileName);
    // Stops the read under way, if any, and its reader: nothing more is reported of it.
    void cancel();
    bool isReading() const;

signals:
    void finished(const VideoFileProbe::Result& result);

private:
    void onOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void onTimeout();
    void stop();
    void report(const Result& result);

    QString m_reader;
    QTimer m_timer;
    QProcess* m_process = nullptr;
    QByteArray m_output;
};
