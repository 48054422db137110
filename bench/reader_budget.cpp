// The readers' memory together, against the budget the set probe gives them: eight hostile files
// that each take a reader to almost its whole limit, read at once as one set, while the readers'
// memory is sampled every millisecond from /proc. Each set is read with the memory free as this
// machine says and as machines with less would say (the set probe's memory source set to that
// figure), and once as before the budget (every reader 1 GiB, as many as asked), for reference.
//
//   velt-bench-reader-budget [ROUNDS] [READERS]   (defaults 3 and 8)
//
// Per case: the readers and limit the budget gave, and at the highest sample, summed over the
// readers running at once: their resident memory (VmRSS), each one's highest resident memory so
// far (VmHWM, which a peak between two samples cannot escape) and its highest address space
// (VmPeak, which the limit bounds); the highest of the rounds each, and the files read and
// refused as needing too much memory. Exit status 0 where every budgeted case stayed within its
// budget, 3 otherwise.
#include "support/MemoryHungryFile.h"

#include "core/videofile/reader/AvailableMemory.h"
#include "core/videofile/reader/ReaderBudget.h"
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

const QString kReader = QStringLiteral(VELT_PROBE);
constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = kKiB * 1024;
constexpr qint64 kGiB = kMiB * 1024;
// A reader of the hostile file maps 185 MiB and 34 bytes a sample (measured from 6 to 25 million
// samples: 380 to 996 MiB of address space); its files take it to 97 % of the limit.
constexpr double kReaderOwnMemory = 185.0 * double(kMiB);
constexpr double kBytesASample = 34.0;

std::uint32_t samplesFor(qint64 limit)
{
    return std::uint32_t((0.97 * double(limit) - kReaderOwnMemory) / kBytesASample);
}

struct Memory {
    qint64 rss = 0;
    qint64 hwm = 0;
    qint64 peak = 0;
};

// VmRSS, VmHWM and VmPeak of a process, in bytes; nothing where it has ended meanwhile or is not
// a reader yet (a child between its fork and its exec).
std::optional<Memory> memoryOf(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    Memory memory;
    bool reader = false;
    while (status >> key) {
        if (key == "Name:") {
            std::string name;
            status >> name;
            reader = name.rfind("vantor-velt-pro", 0) == 0;
        } else if (key == "VmRSS:" || key == "VmHWM:" || key == "VmPeak:") {
            qint64 kilobytes = 0;
            status >> kilobytes;
            (key == "VmRSS:"   ? memory.rss
             : key == "VmHWM:" ? memory.hwm
                               : memory.peak) = kilobytes * kKiB;
        }
        status.ignore(1 << 16, '\n');
    }
    if (!reader) return std::nullopt;
    return memory;
}

// The program's children, from each of its threads' lists.
std::vector<std::string> children()
{
    std::vector<std::string> pids;
    const QStringList threads =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        std::ifstream list("/proc/self/task/" + thread.toStdString() + "/children");
        std::string pid;
        while (list >> pid) pids.push_back(pid);
    }
    return pids;
}

// Samples the readers' memory every millisecond until stopped.
class Sampler {
  public:
    Sampler()
        : m_thread([this] {
              while (!m_stop.load()) {
                  Memory summed;
                  for (const std::string& pid : children()) {
                      const std::optional<Memory> memory = memoryOf(pid);
                      if (!memory) continue;
                      summed.rss += memory->rss;
                      summed.hwm += memory->hwm;
                      summed.peak += memory->peak;
                  }
                  m_most.rss = std::max(m_most.rss, summed.rss);
                  m_most.hwm = std::max(m_most.hwm, summed.hwm);
                  m_most.peak = std::max(m_most.peak, summed.peak);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {}

    // The highest sample of each figure summed over the readers running at once.
    Memory stop()
    {
        m_stop.store(true);
        m_thread.join();
        return m_most;
    }

  private:
    std::atomic<bool> m_stop{false};
    Memory m_most;
    std::thread m_thread;
};

struct Outcome {
    ReaderBudget budget;
    Memory summed;
    int read = 0;
    int refused = 0;
};

Outcome readSet(const QList<QByteArray>& files, int readers, std::optional<qint64> available)
{
    VideoFileSetProbe probe(kReader, readers);
    probe.setMemorySource([available] { return available; });
    QEventLoop loop;
    Outcome outcome;
    QObject::connect(&probe, &VideoFileSetProbe::finished, &loop,
                     [&](const QList<VideoFileSetProbe::FileResult>& results) {
                         for (const VideoFileSetProbe::FileResult& file : results) {
                             const ProbeAnswer& answer = file.result.answer;
                             if (file.result.failure) continue;
                             if (answer.kind == ProbeAnswer::Kind::Facts) ++outcome.read;
                             if (answer.refusal == ProbeAnswer::Refusal::MemoryLimit)
                                 ++outcome.refused;
                         }
                         loop.quit();
                     });
    Sampler sampler;
    probe.read(files);
    loop.exec();
    outcome.summed = sampler.stop();
    outcome.budget = probe.budget();
    return outcome;
}

// Eight copies of the hostile file that takes a reader to almost `limit`.
QList<QByteArray> hostileFiles(const QTemporaryDir& folder, qint64 limit, int count)
{
    const QByteArray bytes = memoryHungryMp4(samplesFor(limit));
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "the reader's corpus lacks its fragmented MP4\n");
        std::exit(1);
    }
    QList<QByteArray> files;
    for (int i = 0; i < count; ++i) {
        const QString name =
            folder.filePath(QStringLiteral("hostile-%1-%2.mp4").arg(limit / kMiB).arg(i));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(name));
            std::exit(1);
        }
        files.append(QFile::encodeName(name));
    }
    return files;
}

std::string mib(qint64 bytes)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(0);
    text << double(bytes) / double(kMiB) << " MiB";
    return text.str();
}

int argument(int argc, char** argv, int index, int fallback)
{
    if (argc <= index) return fallback;
    const int value = std::atoi(argv[index]);
    if (value < 1) {
        std::fprintf(stderr, "usage: %s [ROUNDS] [READERS]\n", argv[0]);
        std::exit(2);
    }
    return value;
}

struct Case {
    std::string name;
    std::optional<qint64> available;
    bool budgeted;
    // The files: each takes a reader to almost 1 GiB, or to almost the budget's own limit.
    bool filesAtTheShare;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argument(argc, argv, 1, 3);
    const int readers = argument(argc, argv, 2, 8);
    const std::optional<qint64> machine = availableMemory();

    std::vector<Case> cases{{"before the budget (1 GiB each)", std::nullopt, false, false}};
    if (machine)
        cases.push_back({"this machine, " + mib(*machine) + " free", machine, true, false});
    for (const qint64 free : {5 * kGiB, 3 * kGiB}) {
        cases.push_back({mib(free) + " free, files of almost 1 GiB", free, true, false});
        cases.push_back({mib(free) + " free, files of almost the limit", free, true, true});
    }

    QTemporaryDir folder;
    std::printf(
        "%d files read at once as one set, %d readers at most, %d rounds; the budget "
        "is the readers' limits summed\n",
        readers, readers, rounds);
    bool within = true;
    for (const Case& c : cases) {
        const ReaderBudget expected = ReaderBudget::of(readers, c.available);
        const qint64 limit =
            c.filesAtTheShare ? expected.memoryPerReader : ReaderBudget::kMostReaderMemory;
        const QList<QByteArray> files = hostileFiles(folder, limit, readers);
        Outcome most;
        for (int round = 0; round < rounds; ++round) {
            const Outcome outcome = readSet(files, readers, c.available);
            most.budget = outcome.budget;
            most.read = outcome.read;
            most.refused = outcome.refused;
            most.summed.rss = std::max(most.summed.rss, outcome.summed.rss);
            most.summed.hwm = std::max(most.summed.hwm, outcome.summed.hwm);
            most.summed.peak = std::max(most.summed.peak, outcome.summed.peak);
        }
        const double total = double(most.budget.total());
        std::printf(
            "%s: %d readers x %s = %s; summed resident %s (%.2f of it), highest "
            "resident %s (%.2f), address space %s (%.2f); %d read, %d refused for "
            "memory\n",
            c.name.c_str(), most.budget.readers, mib(most.budget.memoryPerReader).c_str(),
            mib(most.budget.total()).c_str(), mib(most.summed.rss).c_str(),
            double(most.summed.rss) / total, mib(most.summed.hwm).c_str(),
            double(most.summed.hwm) / total, mib(most.summed.peak).c_str(),
            double(most.summed.peak) / total, most.read, most.refused);
        if (c.budgeted && most.summed.hwm > most.budget.total()) within = false;
    }
    std::printf("%s\n", within ? "every budgeted set stayed within its budget"
                               : "a budgeted set went beyond its budget");
    return within ? 0 : 3;
}
