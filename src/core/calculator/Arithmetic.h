#pragma once

#include <stdexcept>

// The calculator's floating-point failures. C++ does not trap on a division by zero, so the
// divisions that can meet one check for it and raise these instead of producing inf or NaN.
class FloatingPointError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// a / b; a non-zero a over zero is a division by zero, zero over zero an invalid operation.
double divide(double a, double b);

// Toward zero, and to the nearest integer with halves to the even neighbour. Values beyond the
// int range are clamped to it; NaN is an invalid operation.
int truncToInt(double value);
int roundToInt(double value);
