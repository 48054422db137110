#pragma once

#include <QtGlobal>

#include <optional>

// How many file readers a set is read with, and the memory each may take, so that the readers'
// limits summed stay within what the machine has free. Each reader is given the most that a file
// may take it to (kMostReaderMemory) where there is room; where memory is short, each is given
// less, down to kLeastReaderMemory, and below that fewer readers run. A quarter of the free
// memory, and never less than kKeptFree, is left to the rest of the desktop.
struct ReaderBudget {
    // The most a reader is given: a damaged file that would take it further is refused.
    static constexpr qint64 kMostReaderMemory = qint64{1} << 30;
    // The least: twice the largest good file's need (8K H.264, 266 MiB of address space with the
    // reader's libraries), so that a lower limit refuses no good file.
    static constexpr qint64 kLeastReaderMemory = qint64{512} << 20;
    static constexpr qint64 kKeptFree = qint64{1} << 30;

    int readers = 1;
    qint64 memoryPerReader = kMostReaderMemory;  // bytes, a whole number of MiB

    // mostReaders: how many the set would run with memory enough (at least one is always run);
    // availableMemory: the bytes the system says are free for new work, unknown where it cannot
    // tell (each reader is then given the most, as many as asked).
    static ReaderBudget of(int mostReaders, std::optional<qint64> availableMemory);

    // The readers' limits summed.
    qint64 total() const { return qint64(readers) * memoryPerReader; }

    friend bool operator==(const ReaderBudget&, const ReaderBudget&) = default;
};
