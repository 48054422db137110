#include "core/videofile/reader/ReaderBudget.h"

#include <algorithm>

ReaderBudget ReaderBudget::of(int mostReaders, std::optional<qint64> availableMemory)
{
    const int most = std::max(1, mostReaders);
    if (!availableMemory) return {most, kMostReaderMemory};
    const qint64 available = std::max<qint64>(0, *availableMemory);
    const qint64 budget = available - std::max(kKeptFree, available / 4);
    // One reader runs whatever is free: with none no file could be read at all, and the least
    // limit is still far above what a good file takes (about 40 MiB resident).
    const qint64 fit = std::max<qint64>(1, budget / kLeastReaderMemory);
    const int readers = int(std::min<qint64>(most, fit));
    constexpr qint64 kMiB = qint64{1} << 20;
    const qint64 share = std::clamp(budget / readers, kLeastReaderMemory, kMostReaderMemory);
    return {readers, share / kMiB * kMiB};
}
