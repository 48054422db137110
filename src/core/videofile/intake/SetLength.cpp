#include "core/videofile/intake/SetLength.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/LimitRules.h"

namespace {

constexpr int kLastItem = LimitRules::kLengthItems - 1;

// The longest length in force: the slider's where it is known, else the item's; 0 where the list
// shows no item and no maximum was given, so that any length counts as longer.
qint64 longestInForce(int item, int seconds)
{
    if (seconds >= 1) return seconds;
    if (LimitRules::listItem(item, LimitRules::kLengthItems) >= 0)
        return LimitRules::lengthMaximumOfItem(item);
    return 0;
}

// The shortest item whose longest length holds `seconds` (the last item where none does).
int shortestItemHolding(qint64 seconds)
{
    for (int item = 0; item < kLastItem; ++item) {
        if (LimitRules::lengthMaximumOfItem(item) >= seconds) return item;
    }
    return kLastItem;
}

}  // namespace

qint64 totalSeconds(const QList<VideoFileLength>& lengths)
{
    qint64 total = 0;
    for (const VideoFileLength& length : lengths) {
        if (length.isKnown()) total += length.seconds();
    }
    return total;
}

LengthPlan planLength(qint64 totalSeconds, int currentLongestItem, int lock,
                      int currentLongestSeconds)
{
    LengthPlan plan;
    plan.longestItem = currentLongestItem;
    if (totalSeconds <= 0) return plan;
    plan.moveLockToVideo = lock == Calculator::Length;
    plan.seconds = totalSeconds;
    qint64 longest = longestInForce(currentLongestItem, currentLongestSeconds);
    if (totalSeconds <= longest) return plan;
    const int item = shortestItemHolding(totalSeconds);
    if (LimitRules::lengthMaximumOfItem(item) > longest) {
        plan.longestItem = item;
        plan.longestRaised = true;
        longest = LimitRules::lengthMaximumOfItem(item);
    }
    if (totalSeconds > longest) {
        plan.seconds = longest;
        plan.beyondLongestOffered = true;
    }
    return plan;
}
