// How long a set of short files takes through the set probe, against one file through one
// reader, measured side by side in one run. With R readers, N files should take no more than
// 1.3 × (N ÷ R) × the time of one file: the readers run in parallel, and scheduling them costs
// little beside a reader's own start.
//
//   velt-bench-probe-set [FILES] [ROUNDS] [READERS]   (defaults 200, 5 and the set probe's own)
//
// The files are copies of one clip of two seconds that ffmpeg makes in a temporary folder, so
// they come from the page cache like a folder read a second time.
#include "core/videofile/reader/VideoFileProbe.h"
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

const QString kReader = QStringLiteral(VELT_PROBE);

// Milliseconds of processor time, user and system, that this program (RUSAGE_SELF) or its ended
// readers (RUSAGE_CHILDREN) used so far.
double cpuTime(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// What else the machine runs: readers that share it with other work take longer each.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one.empty() ? std::string("unknown") : one;
}

// Milliseconds from start() until the loop is quit.
template <typename Start>
double untilQuit(QEventLoop& loop, Start start)
{
    QElapsedTimer clock;
    clock.start();
    start();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds one read of `file` by one reader takes, from the start to its answer.
double oneFile(const QByteArray& file)
{
    VideoFileProbe probe(kReader);
    QEventLoop loop;
    bool read = false;
    QObject::connect(&probe, &VideoFileProbe::finished, &loop,
                     [&](const VideoFileProbe::Result& result) {
                         read = !result.failure && result.answer.kind == ProbeAnswer::Kind::Facts;
                         loop.quit();
                     });
    const double elapsed = untilQuit(loop, [&] { probe.read(file); });
    if (!read) {
        std::fprintf(stderr, "the reader did not read %s\n", file.constData());
        std::exit(1);
    }
    return elapsed;
}

// Milliseconds the set probe takes over `files`.
double wholeSet(const QList<QByteArray>& files, int readers)
{
    VideoFileSetProbe probe(kReader, readers);
    QEventLoop loop;
    qsizetype read = 0;
    QObject::connect(&probe, &VideoFileSetProbe::finished, &loop,
                     [&](const QList<VideoFileSetProbe::FileResult>& results) {
                         read = std::count_if(results.begin(), results.end(), [](const auto& r) {
                             return !r.result.failure &&
                                    r.result.answer.kind == ProbeAnswer::Kind::Facts;
                         });
                         loop.quit();
                     });
    const double elapsed = untilQuit(loop, [&] { probe.read(files); });
    if (read != files.size()) {
        std::fprintf(stderr, "the set probe read %lld of %lld files\n", qint64(read),
                     qint64(files.size()));
        std::exit(1);
    }
    return elapsed;
}

int argument(int argc, char** argv, int index, int fallback)
{
    if (argc <= index) return fallback;
    const int value = std::atoi(argv[index]);
    if (value < 1) {
        std::fprintf(stderr, "usage: %s [FILES] [ROUNDS] [READERS]\n", argv[0]);
        std::exit(2);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argument(argc, argv, 1, 200);
    const int rounds = argument(argc, argv, 2, 5);
    const int readers = argument(argc, argv, 3, VideoFileSetProbe::defaultReaderCount());

    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip 1.mkv"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i",
                  "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i", "sine=duration=2",
                  "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", clip});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    QList<QByteArray> files{QFile::encodeName(clip)};
    for (int i = 2; i <= count; ++i) {
        const QString copy = folder.filePath(QStringLiteral("clip %1.mkv").arg(i));
        QFile::copy(clip, copy);
        files.append(QFile::encodeName(copy));
    }

    // Once each before timing: the reader's libraries and the files into the page cache.
    oneFile(files.first());
    wholeSet(files, readers);

    QList<double> singles;
    QList<double> sets;
    double singlesCpu = 0;
    double setsCpu = 0;
    double ownCpu = 0;
    const std::string loadBefore = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        double before = cpuTime(RUSAGE_CHILDREN);
        for (int i = 0; i < 5; ++i) singles.append(oneFile(files[(round * 5 + i) % files.size()]));
        singlesCpu += cpuTime(RUSAGE_CHILDREN) - before;
        before = cpuTime(RUSAGE_CHILDREN);
        const double ownBefore = cpuTime(RUSAGE_SELF);
        sets.append(wholeSet(files, readers));
        ownCpu += cpuTime(RUSAGE_SELF) - ownBefore;
        setsCpu += cpuTime(RUSAGE_CHILDREN) - before;
    }
    const double single = median(singles);
    const double set = median(sets);
    const double ideal = double(count) / readers * single;
    std::printf("load average before and after: %s, %s\n", loadBefore.c_str(),
                loadAverage().c_str());
    std::printf("one file: median %.1f ms (%lld reads), the reader's processor time %.1f ms\n",
                single, qint64(singles.size()), singlesCpu / double(singles.size()));
    const double perFile = double(rounds) * count;
    std::printf(
        "%d files, %d readers: median %.1f ms (%d rounds), %.2f ms a file, "
        "the readers' processor time %.1f ms a file, the set probe's own %.2f ms\n",
        count, readers, set, rounds, set / count, setsCpu / perFile, ownCpu / perFile);
    std::printf("ratio to (%d / %d) x one file = %.1f ms: %.2f (at most 1.30)\n", count, readers,
                ideal, set / ideal);
    return set / ideal <= 1.3 ? 0 : 3;
}
