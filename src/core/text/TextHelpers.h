#pragma once

#include <QString>

#include <stdexcept>

// The error raised when a text that should hold a number does not.
class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace text {

// Brings text up to at least `width` characters by adding whole copies of `fill` before it
// (fillBefore) or after it. The text is never shortened; an empty fill adds nothing.
QString padText(const QString& text, const QString& fill, int width, bool fillBefore);

}  // namespace text
