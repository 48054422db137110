#include "core/videofile/reader/VideoFileFacts.h"

#include <cmath>

bool VideoStreamFacts::isVariableRate() const
{
    if (!averageRate.isKnown() || !nominalRate.isKnown()) return false;
    // Containers round a constant rate's average a little (23.976 against 24000/1001).
    return std::abs(averageRate.value() - nominalRate.value()) > nominalRate.value() * 0.001;
}
