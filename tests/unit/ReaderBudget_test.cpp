// How many file readers a set runs and the memory each may take, from the memory the system says
// is free: the readers' limits summed stay within it, less what is left to the rest of the
// desktop.
#include "core/videofile/reader/ReaderBudget.h"
#include "core/videofile/reader/AvailableMemory.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMiB = qint64{1} << 20;
constexpr qint64 kGiB = qint64{1} << 30;

// The memory the readers may share: what is free less a quarter of it, at least 1 GiB.
qint64 Shared(qint64 available)
{
    return available - std::max(kGiB, available / 4);
}

struct BudgetCase {
    const char* name;
    int mostReaders;
    std::optional<qint64> available;
    ReaderBudget expected;
};

class Budget : public testing::TestWithParam<BudgetCase> {};

TEST_P(Budget, IsTheMachinesShare)
{
    const BudgetCase& c = GetParam();
    EXPECT_EQ(ReaderBudget::of(c.mostReaders, c.available), c.expected)
        << ReaderBudget::of(c.mostReaders, c.available).readers << " × "
        << ReaderBudget::of(c.mostReaders, c.available).memoryPerReader / kMiB << " MiB";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Budget,
    testing::Values(
        // Room for every reader's whole limit: each has the most, 1 GiB.
        BudgetCase{"Plenty", 8, 32 * kGiB, {8, 1024 * kMiB}},
        BudgetCase{"JustEnough", 8, 12 * kGiB, {8, 1024 * kMiB}},
        // 7.5 GiB shared by eight: a lower limit each, the same readers.
        BudgetCase{"SomeWhat", 8, 10 * kGiB, {8, 960 * kMiB}},
        // An 8 GB desktop with 5 GiB free: 3.75 GiB shared, seven readers of 548 MiB (eight
        // would each have less than the least).
        BudgetCase{"EightGigabyteDesktop", 8, 5 * kGiB, {7, 548 * kMiB}},
        BudgetCase{"Little", 8, 2 * kGiB, {2, 512 * kMiB}},
        // Less than one reader's least: one reader still runs, with the least.
        BudgetCase{"LessThanOneReader", 8, 1280 * kMiB, {1, 512 * kMiB}},
        BudgetCase{"NothingFree", 8, 0, {1, 512 * kMiB}},
        BudgetCase{"ASystemThatSaysLessThanNothing", 8, -kGiB, {1, 512 * kMiB}},
        // As many readers as cores where the memory holds them.
        BudgetCase{"ManyCores", 64, 128 * kGiB, {64, 1024 * kMiB}},
        BudgetCase{"ManyCoresLittleMemory", 64, 32 * kGiB, {48, 512 * kMiB}},
        BudgetCase{"OneReaderAsked", 1, 64 * kGiB, {1, 1024 * kMiB}},
        BudgetCase{"NoReaderAskedIsOne", 0, 64 * kGiB, {1, 1024 * kMiB}},
        // Where the system cannot tell, the readers and limits of a machine with enough.
        BudgetCase{"Unknown", 8, std::nullopt, {8, 1024 * kMiB}}),
    [](const auto& info) { return std::string(info.param.name); });

// Over every free memory from nothing to 40 GiB in steps of 100 MiB and every count of readers
// asked up to 16: the limits summed stay within the share wherever one reader's least fits in
// it, each limit is a whole MiB between the least and the most, and more memory never runs
// fewer readers or gives them less together.
TEST(BudgetSweep, StaysWithinTheShareAndGrowsWithTheMemory)
{
    for (int most = 1; most <= 16; ++most) {
        ReaderBudget before = ReaderBudget::of(most, 0);
        for (qint64 available = 0; available <= 40 * kGiB; available += 100 * kMiB) {
            SCOPED_TRACE(testing::Message() << most << " readers, " << available / kMiB << " MiB");
            const ReaderBudget budget = ReaderBudget::of(most, available);
            ASSERT_GE(budget.readers, 1);
            ASSERT_LE(budget.readers, most);
            ASSERT_GE(budget.memoryPerReader, ReaderBudget::kLeastReaderMemory);
            ASSERT_LE(budget.memoryPerReader, ReaderBudget::kMostReaderMemory);
            ASSERT_EQ(budget.memoryPerReader % kMiB, 0);
            if (Shared(available) >= ReaderBudget::kLeastReaderMemory)
                ASSERT_LE(budget.total(), Shared(available));
            else
                ASSERT_EQ(budget.readers, 1);
            ASSERT_GE(budget.readers, before.readers);
            // Rounding each share down to a MiB may cost the readers a MiB each.
            ASSERT_GE(budget.total() + budget.readers * kMiB, before.total());
            before = budget;
        }
        EXPECT_EQ(before, (ReaderBudget{most, ReaderBudget::kMostReaderMemory}));
    }
}

constexpr const char* kMeminfo =
    "MemTotal:        8041472 kB\n"
    "MemFree:          512000 kB\n"
    "MemAvailable:    5242880 kB\n"
    "Buffers:           93412 kB\n";

struct MeminfoCase {
    const char* name;
    QByteArray text;
    std::optional<qint64> available;
};

class Meminfo : public testing::TestWithParam<MeminfoCase> {};

TEST_P(Meminfo, GivesMemAvailableInBytes)
{
    EXPECT_EQ(availableMemoryOfMeminfo(GetParam().text), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Meminfo,
    testing::Values(
        MeminfoCase{"AmongTheOthers", kMeminfo, 5 * kGiB},
        MeminfoCase{"TheLastLineWithoutItsEnd", "MemFree: 1 kB\nMemAvailable: 2 kB", 2048},
        MeminfoCase{"Nothing", "", std::nullopt},
        // Kernels before 3.14 have no such line: unknown rather than guessed from the others.
        MeminfoCase{"Missing", "MemTotal: 8041472 kB\nMemFree: 512000 kB\n", std::nullopt},
        MeminfoCase{"NotANumber", "MemAvailable: 5x42880 kB\n", std::nullopt},
        MeminfoCase{"Signed", "MemAvailable: -5242880 kB\n", std::nullopt},
        MeminfoCase{"NoUnit", "MemAvailable: 5242880\n", std::nullopt},
        MeminfoCase{"AnotherUnit", "MemAvailable: 5242880 MB\n", std::nullopt},
        MeminfoCase{"NoDigits", "MemAvailable:  kB\n", std::nullopt},
        MeminfoCase{"TooLongToBeTrue", "MemAvailable: 9999999999999999999 kB\n", std::nullopt},
        MeminfoCase{"AnotherKeyBeginningAlike", "MemAvailableSoon: 1 kB\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
