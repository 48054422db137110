#pragma once

#include <array>
#include <cstddef>

// The four limits as the options panel offers them: the items of its lists and the limit each
// item stands for. A limit the panel does not offer (a hand-edited settings file can hold one)
// has no item; the lists' -1 stands for that.
namespace LimitRules {

// The two video ranges, in video slider positions: 1 is 0.0000 to 9.9999 Mbps, 2 is 1.5000 to
// 9.0000 Mbps. Any other choice leaves the slider's range as it is.
struct VideoRange {
    int minimum;
    int maximum;
};
inline constexpr VideoRange kWideRange{0, 99999};
inline constexpr VideoRange kNarrowRange{15000, 90000};
inline constexpr int kVideoRangeItems = 2;

// 1 to 9 hours; 1024 to 9216 MB.
inline constexpr int kLengthItems = 9;
inline constexpr int kFileSizeItems = 9;
inline constexpr std::array kFrameRates{15, 24, 25, 29, 30};

inline int lengthMaximumOfItem(int item)
{
    return (item + 1) * 3600;
}

inline int fileSizeMaximumOfItem(int item)
{
    return (item + 1) << 10;
}

// A list without that many items shows no selection.
inline int listItem(int index, int items)
{
    return index >= 0 && index < items ? index : -1;
}

// Whole hours and whole 1024 MB, truncated: 5000 s is the item of one hour.
inline int itemOfLengthMaximum(int seconds)
{
    return listItem(seconds / 3600 - 1, kLengthItems);
}

inline int itemOfFileSizeMaximum(int megabytes)
{
    return listItem(megabytes / 1024 - 1, kFileSizeItems);
}

// -1 for a rate the list does not offer.
inline int itemOfFrameRate(int framesPerSecond)
{
    for (int i = 0; i < static_cast<int>(kFrameRates.size()); ++i) {
        if (kFrameRates[static_cast<std::size_t>(i)] == framesPerSecond) return i;
    }
    return -1;
}

}  // namespace LimitRules
