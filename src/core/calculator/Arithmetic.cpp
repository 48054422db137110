/*
 * Guards the two places where floating point would go wrong silently: a zero divisor and a
 * conversion to int. Both conversions round first, then share one clamp.
 */
#include "core/calculator/Arithmetic.h"

#include <cmath>
#include <limits>

namespace {

int ClampToInt(double whole)
{
    if (std::isnan(whole)) throw FloatingPointError("Invalid floating point operation");
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Casting a double outside int's range is undefined, so both ends return before the cast: 3e9
    // gives 2147483647, and infinities clamp likewise.
    if (whole <= lowest) return std::numeric_limits<int>::min();
    if (whole >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

}  // namespace

double Divide(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) throw FloatingPointError("Invalid floating point operation");
        throw FloatingPointError("Floating point division by zero");
    }
    return a / b;
}

int TruncToInt(double value)
{
    return ClampToInt(std::trunc(value));
}

int RoundToInt(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return ClampToInt(std::nearbyint(value));
}
