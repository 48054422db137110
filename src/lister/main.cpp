// vantor-velt-list: lists what named files and folders stand for, for the calculator and the
// planner (listVideoFiles), and prints it as the lister's answer (ListerAnswerForm.h). It runs
// as a process of its own because listing looks at the file system: a name on a file system
// that stopped answering holds up this process alone, which the calculator lets go, where it
// would hold up the calculator's own process for good (a process with a thread stuck in such a
// read does not even end when it is killed).
//
//   vantor-velt-list LIMIT HEXNAME...   each name's bytes in hexadecimal, any bytes at all
//                                       (UTF-8 on Windows); at most LIMIT files are taken
//
// It reads names, file status and the first bytes of files whose names say nothing of their
// type; confined as the file reader is (its CPU time and memory), and on Linux refused by the
// kernel anything that would change a file or reach beyond the process (ListerSandbox.h).
#include "core/videofile/listing/ListerAnswerForm.h"
#include "core/videofile/listing/VideoFileList.h"
#include "probe/ReaderProcess.h"

#ifndef _WIN32
#include "lister/ListerSandbox.h"
#endif

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitUsage = 64;
// CPU seconds: judging a thousand files' types takes a fraction of one.
constexpr int kListingSeconds = 60;
constexpr int kMostLimit = 100000;
// The reader's own most: the lister's type database and a folder's names take a fraction of it.
constexpr std::uint64_t kListingMemory = std::uint64_t{1} << 30;

std::optional<QByteArray> nameFromHex(const std::string& hex)
{
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (hex.empty() || hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), isHex))
        return std::nullopt;
    return QByteArray::fromHex(QByteArray::fromStdString(hex));
}

std::optional<int> limitOf(const std::string& digits)
{
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int limit = std::stoi(digits);
    return limit <= kMostLimit ? std::optional<int>(limit) : std::nullopt;
}

void printLine(std::string_view kind, const QByteArray& rest = {})
{
    std::fwrite(kind.data(), 1, kind.size(), stdout);
    if (!rest.isEmpty()) {
        std::fputc(' ', stdout);
        std::fwrite(rest.constData(), 1, std::size_t(rest.size()), stdout);
    }
    std::fputc('\n', stdout);
}

// Prints what the listing adds as it goes, and each named file or folder as it is begun.
class Printer {
  public:
    void step(int named, const VideoFileList& listed)
    {
        printNew(listed);
        if (named == m_named) return;
        m_named = named;
        printLine(listeranswer::kNamed, QByteArray::number(named));
        std::fflush(stdout);
    }

    void printNew(const VideoFileList& listed)
    {
        for (; m_files < listed.files.size(); ++m_files)
            printLine(listeranswer::kFile, listed.files.at(m_files).toHex());
        const qsizetype told =
            std::min<qsizetype>(listed.passedOver.size(), listeranswer::kMostPassedOver);
        for (; m_passed < told; ++m_passed) {
            const PassedOverFile& file = listed.passedOver.at(m_passed);
            printLine(listeranswer::kPassed,
                      file.name.toHex() + ' ' + file.reason.toUtf8().toHex());
        }
        std::fflush(stdout);
    }

  private:
    int m_named = -1;
    qsizetype m_files = 0;
    qsizetype m_passed = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = readerArguments(argc, argv);
    std::optional<int> limit = arguments.empty() ? std::nullopt : limitOf(arguments.front());
    QList<QByteArray> names;
    for (std::size_t i = 1; limit && i < arguments.size(); ++i) {
        const std::optional<QByteArray> name = nameFromHex(arguments[i]);
        if (!name)
            limit.reset();
        else
            names.append(*name);
    }
    if (!limit || names.isEmpty()) {
        std::fprintf(stderr, "usage: vantor-velt-list LIMIT HEXNAME...\n");
        return kExitUsage;
    }
    confineReader(kListingSeconds, kListingMemory);
#ifndef _WIN32
    forbidChanges();
#endif
    printLine(listeranswer::kHeader);
    Printer printer;
    const VideoFileList listed =
        listVideoFiles(names, *limit, [&printer](int named, const VideoFileList& sofar) {
            printer.step(named, sofar);
        });
    printer.printNew(listed);
    printLine(listeranswer::kLeft, QByteArray::number(listed.leftOut));
    printLine(listeranswer::kEnd);
    // Ends at once: what would run at exit (a sanitized build's leak check, which traces the
    // process's threads) is no longer allowed in the sandbox.
    std::_Exit(std::fflush(stdout) == 0 ? 0 : 1);
}
