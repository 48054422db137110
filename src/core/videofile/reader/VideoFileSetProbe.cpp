#include "core/videofile/reader/VideoFileSetProbe.h"

#include "core/videofile/reader/AvailableMemory.h"

#include <QThread>

#include <algorithm>

VideoFileSetProbe::VideoFileSetProbe(QString reader, int readers, QObject* parent)
    : QObject(parent),
      m_reader(std::move(reader)),
      m_readers(std::max(1, readers)),
      m_memorySource(&availableMemory)
{}

// The probes stop their readers as they go.
VideoFileSetProbe::~VideoFileSetProbe() = default;

int VideoFileSetProbe::defaultReaderCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

void VideoFileSetProbe::setTimeLimit(std::chrono::milliseconds limit)
{
    m_timeLimit = limit;
}

void VideoFileSetProbe::setClock(VideoFileProbe::Clock clock)
{
    m_clock = std::move(clock);
    for (const std::unique_ptr<VideoFileProbe>& probe : m_probes) probe->setClock(m_clock);
}

void VideoFileSetProbe::setMemorySource(MemorySource source)
{
    m_memorySource = std::move(source);
}

void VideoFileSetProbe::read(const QList<QByteArray>& files, VideoFileProbe::Reading reading)
{
    cancel();
    m_readingKind = reading;
    for (const QByteArray& file : files) m_results.append({file, {}});
    m_reading = true;
    // Asked once a set: the readers' limits then hold for the whole set.
    m_budget = ReaderBudget::of(m_readers, m_memorySource());
    const std::size_t wanted =
        std::min<std::size_t>(std::size_t(m_budget.readers), std::size_t(files.size()));
    while (m_probes.size() < wanted) {
        const std::size_t index = m_probes.size();
        auto probe = std::make_unique<VideoFileProbe>(m_reader, m_timeLimit);
        if (m_clock) probe->setClock(m_clock);
        connect(probe.get(), &VideoFileProbe::finished, this,
                [this, index](const VideoFileProbe::Result& result) {
                    onProbeFinished(index, result);
                });
        connect(probe.get(), &VideoFileProbe::progressed, this,
                [this, index](int permille) { onProbeProgressed(index, permille); });
        m_probes.push_back(std::move(probe));
        m_fileOfProbe.push_back(-1);
        m_permilleOfProbe.push_back(0);
        m_countBegunOfProbe.push_back(false);
    }
    // Started from the event loop, so that no report comes before read() returns.
    const quint64 set = m_set;
    QMetaObject::invokeMethod(
        this,
        [this, set] {
            if (set != m_set) return;
            startFree();
            if (set == m_set) finishIfDone();
        },
        Qt::QueuedConnection);
}

void VideoFileSetProbe::cancel()
{
    ++m_set;
    for (const std::unique_ptr<VideoFileProbe>& probe : m_probes) probe->cancel();
    std::fill(m_fileOfProbe.begin(), m_fileOfProbe.end(), -1);
    std::fill(m_permilleOfProbe.begin(), m_permilleOfProbe.end(), 0);
    m_countShown = -1;
    m_results.clear();
    m_next = 0;
    m_done = 0;
    m_reading = false;
    m_readerMissing = false;
}

bool VideoFileSetProbe::isReading() const
{
    return m_reading;
}

void VideoFileSetProbe::startFree()
{
    const quint64 set = m_set;
    // Without a reader every start would fail the same way.
    while (m_readerMissing && m_next < m_results.size()) {
        if (!record(m_next++, {ReaderFailure::Missing, {}})) return;
    }
    // A set given fewer readers than one before it leaves the probes beyond its own idle.
    const std::size_t readers = std::min(m_probes.size(), std::size_t(m_budget.readers));
    for (std::size_t p = 0; p < readers && m_next < m_results.size(); ++p) {
        if (m_fileOfProbe[p] >= 0) continue;
        const qsizetype file = m_next++;
        m_fileOfProbe[p] = int(file);
        m_probes[p]->setTimeLimit(m_timeLimit);
        m_probes[p]->setMemoryLimit(m_budget.memoryPerReader);
        m_permilleOfProbe[p] = 0;
        m_countBegunOfProbe[p] = false;
        m_probes[p]->read(m_results[file].name, m_readingKind);
        // A reader that failed at once has had its report, and its slot may have ended the set.
        if (set != m_set) return;
    }
}

void VideoFileSetProbe::onProbeFinished(std::size_t probe, const VideoFileProbe::Result& result)
{
    if (m_fileOfProbe[probe] < 0) return;
    // A count that ran out of time or CPU past the headers leaves the file's headers, read again
    // alone: its streams' bytes are then estimated rather than the file lost. One that failed
    // before any progress failed in the headers, which a second reading would only fail again.
    const bool countFailed =
        result.failure == ReaderFailure::TimedOut || result.failure == ReaderFailure::Crashed;
    if (m_readingKind == VideoFileProbe::Reading::CountStreamBytes && countFailed &&
        m_countBegunOfProbe[probe] &&
        m_probes[probe]->reading() == VideoFileProbe::Reading::CountStreamBytes) {
        m_probes[probe]->read(m_results[m_fileOfProbe[probe]].name,
                              VideoFileProbe::Reading::Headers);
        return;
    }
    const int file = std::exchange(m_fileOfProbe[probe], -1);
    m_permilleOfProbe[probe] = 0;
    if (result.failure == ReaderFailure::Missing) m_readerMissing = true;
    const quint64 set = m_set;
    if (!record(file, result)) return;
    startFree();
    if (set == m_set) finishIfDone();
}

bool VideoFileSetProbe::record(qsizetype file, const VideoFileProbe::Result& result)
{
    const quint64 set = m_set;
    m_results[file].result = result;
    ++m_done;
    emit progressed(m_done, int(m_results.size()));
    if (set != m_set) return false;
    showCountProgress();
    return set == m_set;
}

void VideoFileSetProbe::onProbeProgressed(std::size_t probe, int permille)
{
    if (m_fileOfProbe[probe] < 0) return;
    m_countBegunOfProbe[probe] = true;
    m_permilleOfProbe[probe] = permille;
    showCountProgress();
}

void VideoFileSetProbe::showCountProgress()
{
    if (m_readingKind != VideoFileProbe::Reading::CountStreamBytes || m_results.isEmpty()) return;
    qint64 thousandths = qint64(m_done) * 1000;
    for (std::size_t p = 0; p < m_probes.size(); ++p) {
        if (m_fileOfProbe[p] >= 0) thousandths += m_permilleOfProbe[p];
    }
    const int permille = int(thousandths / m_results.size());
    if (permille <= m_countShown) return;
    m_countShown = permille;
    emit countProgressed(permille);
}

void VideoFileSetProbe::finishIfDone()
{
    if (!m_reading || m_done < m_results.size()) return;
    m_reading = false;
    const QList<FileResult> results = m_results;
    emit finished(results);
}
