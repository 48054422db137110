#pragma once

#include "core/process/HelperProcess.h"
#include "core/videofile/listing/ListerAnswer.h"
#include "core/videofile/listing/VideoFileList.h"
#include "core/videofile/reader/ReaderDeadline.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

// Lists what named files and folders stand for (listVideoFiles) in the lister vantor-velt-list,
// a process of its own, so that a folder or a file on a file system that stopped answering holds
// up only the lister: the program's own process never looks at a name it was given. The answer
// is read as untrusted text (ListerAnswer). A lister that gives no line for its time limit, or
// crashes, or writes garbage, is let go: the named file or folder it was at is passed over
// ("does not answer", "could not be listed") and another lister lists those after it. Every
// report comes from the event loop.
class VideoFileListing : public QObject {
    Q_OBJECT

  public:
    explicit VideoFileListing(QString lister, QObject* parent = nullptr);

    // The lister in the folder of this file reader: the two are installed side by side.
    static QString listerBeside(const QString& reader);

    // The longest a lister may go without a line (10 s unless set), and any listing overall.
    void setTimeLimit(std::chrono::milliseconds silence, std::chrono::milliseconds overall);

    // Starts listing; a listing under way is dropped first, its lister let go.
    void list(const QList<QByteArray>& names, int limit = 1000);
    void cancel();
    bool isListing() const { return m_process != nullptr; }

  signals:
    // As the files to read are found: how many so far.
    void progressed(int files);
    void finished(const VideoFileList& list);
    // The lister is not there (or may not be run): nothing was listed.
    void listerMissing();

  private:
    void startSegment();
    void onOutput();
    void onFinished(int exitCode, bool crashed);
    void onTimeout();
    // The lister gave up or was given up at its current name: that one is passed over, the rest
    // go to a lister of their own.
    void failSegment(const QString& reason);
    void takeAnswer();
    // The next segment's lister after these names, or the end.
    void continueAfter(qsizetype names);
    void stopProcess();

    QString m_lister;
    std::chrono::milliseconds m_silence = std::chrono::seconds(10);
    std::chrono::milliseconds m_overall = std::chrono::minutes(10);
    ReaderDeadline m_deadline{m_silence, m_overall};
    QTimer m_timer;
    HelperProcess* m_process = nullptr;
    QList<QByteArray> m_names;  // all the names
    int m_limit = 0;
    qsizetype m_next = 0;  // the first name of the segment being listed
    qsizetype m_segmentSize = 0;
    std::optional<ListerAnswer> m_answer;
    qsizetype m_outputSize = 0;  // of the segment's lister
    VideoFileList m_listed;      // of the segments before
    int m_filesShown = 0;
};
