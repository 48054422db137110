#include "core/calculator/Arithmetic.h"

#include <cmath>
#include <limits>

namespace {

int clampToInt(double whole)
{
    if (std::isnan(whole)) throw FloatingPointError("Invalid floating point operation");
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (whole <= lowest) return std::numeric_limits<int>::min();
    if (whole >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

}  // namespace

double divide(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) throw FloatingPointError("Invalid floating point operation");
        throw FloatingPointError("Floating point division by zero");
    }
    return a / b;
}

int truncToInt(double value)
{
    return clampToInt(std::trunc(value));
}

int roundToInt(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return clampToInt(std::nearbyint(value));
}
