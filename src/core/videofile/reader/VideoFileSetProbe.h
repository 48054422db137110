#pragma once

#include "core/videofile/reader/ReaderBudget.h"
#include "core/videofile/reader/VideoFileProbe.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Reads a set of files with a bounded number of file readers at a time, without blocking the
// event loop. Each file has a VideoFileProbe of its own for the time it is read, with its own time
// limit, so a file that hangs or crashes its reader costs only itself while the others come in.
class VideoFileSetProbe : public QObject {
    Q_OBJECT

  public:
    struct FileResult {
        QByteArray name;
        VideoFileProbe::Result result;
    };

    // What the system says is free, in bytes; unknown where it cannot tell.
    using MemorySource = std::function<std::optional<qint64>()>;

    // readers: how many files are read at a time at most, at least one; fewer where the memory
    // free when a set's reading starts does not hold that many readers' limits (ReaderBudget).
    explicit VideoFileSetProbe(QString reader = VideoFileProbe::readerBesideProgram(),
                               int readers = defaultReaderCount(), QObject* parent = nullptr);
    // Stops every reader still running: closing the program while a set is read leaves nothing.
    ~VideoFileSetProbe() override;

    // The cores, at most 8: each reader is one process, busy mostly with its own start and the
    // file's first bytes, and more at a time would only crowd a disk.
    static int defaultReaderCount();

    // The time each file's reader is given (10 s unless set); for sets read from now on.
    void setTimeLimit(std::chrono::milliseconds limit);
    // The clock each file's limit is measured by (the steady clock unless set; tests set their
    // own, so that a limit passes when they say, however fast the machine reads).
    void setClock(VideoFileProbe::Clock clock);

    // Where the memory free is asked, when each set's reading starts (the system's,
    // availableMemory(), unless set; tests set their own).
    void setMemorySource(MemorySource source);
    // The readers and the memory of each that the set being read (or the last one) was given.
    ReaderBudget budget() const { return m_budget; }

    // Starts reading `files`, their headers only or also counting their streams' bytes (a file
    // whose count runs out of time or breaks its reader is read again, its headers only, and its
    // streams' bytes are left unknown); a set still being read is dropped first (its readers
    // stopped, nothing more reported of it). Every report comes from the event loop, also that of
    // an empty set. Where the reader itself is missing, the files not yet started are not tried.
    void read(const QList<QByteArray>& files,
              VideoFileProbe::Reading reading = VideoFileProbe::Reading::Headers);
    // Stops every reader; nothing more is reported of this set.
    void cancel();
    bool isReading() const;

  signals:
    // After each file, also the last; total is the number of files of the set.
    void progressed(int done, int total);
    // While a set's stream bytes are counted, as its readers go through their files: how far
    // the whole set is, in thousandths, each file read counting whole and each file being
    // counted by how far its reader is. Never falls back within one set.
    void countProgressed(int permille);
    // Once per set, after its last file, in the order of `files`.
    void finished(const QList<VideoFileSetProbe::FileResult>& results);

  private:
    void startFree();
    void onProbeFinished(std::size_t probe, const VideoFileProbe::Result& result);
    void onProbeProgressed(std::size_t probe, int permille);
    void showCountProgress();
    // False where a slot of progressed() started or cancelled a set meanwhile.
    bool record(qsizetype file, const VideoFileProbe::Result& result);
    void finishIfDone();

    QString m_reader;
    int m_readers;
    MemorySource m_memorySource;
    ReaderBudget m_budget;
    std::chrono::milliseconds m_timeLimit = std::chrono::seconds(10);
    VideoFileProbe::Clock m_clock;
    std::vector<std::unique_ptr<VideoFileProbe>> m_probes;
    std::vector<int> m_fileOfProbe;      // the file each probe reads, -1 for none
    std::vector<int> m_permilleOfProbe;  // how far each probe's reader is through its file
    // Whether each probe's counting reader has told any progress: it got past the headers.
    std::vector<bool> m_countBegunOfProbe;
    VideoFileProbe::Reading m_readingKind = VideoFileProbe::Reading::Headers;
    int m_countShown = -1;
    QList<FileResult> m_results;
    qsizetype m_next = 0;  // the first file not yet started
    int m_done = 0;
    bool m_reading = false;
    bool m_readerMissing = false;
    // Counts the sets: a report that a slot outlived by starting or cancelling a set is dropped.
    quint64 m_set = 0;
};
