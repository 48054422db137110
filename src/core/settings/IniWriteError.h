#pragma once

#include <QString>

#include <stdexcept>

// A write to the settings file that could not be carried out.
class IniWriteError : public std::runtime_error {
  public:
    // The message is "Unable to write to " followed by the file's full path.
    explicit IniWriteError(const QString& fileName);
};
