#pragma once

#include "core/encoder/Container.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

// Every key of the settings file, declared once: its section, its name, the value a run takes
// when the file holds none that reads (a missing key, or a value that is no whole number), and
// the bounds a value read is brought into. Reading and writing (core/settings/ProgramSettings.h)
// walk these declarations, and the values' defaults are taken from them, so a new setting is one
// key, one field and one row of its section's table.

// The range a key's value is kept in as it is read; a value outside it is brought to its nearer
// end. Most keys take every whole number: what an unusual one means is the business of whoever
// receives it (the calculator's rules clamp and tie its values).
struct SettingBounds {
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();

    constexpr int bounded(int value) const { return std::clamp(value, minimum, maximum); }
};

template <class T>
struct SettingKey {
    const char* section;
    const char* name;
    T defaultValue;
    SettingBounds bounds = {};
};

namespace SettingsKeys {

inline constexpr const char* kMainSection = "Main";
inline constexpr const char* kVeltSection = "Velt";

// --- Section "Main": the main window.

inline constexpr SettingKey<bool> kSlim{kMainSection, "Slim", false};
inline constexpr SettingKey<bool> kStayOnTop{kMainSection, "StayOnTop", false};
// The largest size a widget can have (QWIDGETSIZE_MAX). An edge within it on either side of the
// origin keeps every sum of an edge, a size and a screen offset far inside the int range; any
// value this changes lies far outside every screen, where the window is brought back anyway.
inline constexpr int kCoordinateLimit = (1 << 24) - 1;
// The edges of the window's client area. Without one the window system keeps choosing where that
// edge goes.
inline constexpr SettingKey<std::optional<int>> kLeft{kMainSection,
                                                      "Left",
                                                      std::nullopt,
                                                      {-kCoordinateLimit, kCoordinateLimit}};
inline constexpr SettingKey<std::optional<int>> kTop{kMainSection,
                                                     "Top",
                                                     std::nullopt,
                                                     {-kCoordinateLimit, kCoordinateLimit}};

// --- Section "Velt": the calculator, its values as the calculator's engine takes them
// (core/calculator/Calculator.h).

// An item of the streams list: 0 is muted, 1 to 9 are that many streams.
inline constexpr SettingKey<int> kAudioStreams{kVeltSection, "AudioStreams", 1};
// 0 MPEG, 1 PCM.
inline constexpr SettingKey<int> kAudioFormat{kVeltSection, "AudioFormat", 0};
// An item of the bitrate list: 9 is "384".
inline constexpr SettingKey<int> kAudioBitrate{kVeltSection, "AudioBitrate", 9};
// The slider positions: the video bitrate in 0.0001 Mbps, the length in seconds, the file size
// in MB; and the limits beside them.
inline constexpr SettingKey<int> kVideoBitrate{kVeltSection, "VideoBitrate", 45000};
inline constexpr SettingKey<int> kVideoMax{kVeltSection, "V-MAX", 1};
inline constexpr SettingKey<int> kLength{kVeltSection, "Length", 3600};
inline constexpr SettingKey<int> kLengthMax{kVeltSection, "L-MAX", 7200};
inline constexpr SettingKey<int> kFps{kVeltSection, "FPS", 25};
inline constexpr SettingKey<int> kFileSize{kVeltSection, "FileSize", 4096};
inline constexpr SettingKey<int> kFileSizeMax{kVeltSection, "S-MAX", 5120};
// The locked section, 0 for none (Calculator::Section).
inline constexpr SettingKey<int> kLockButton{kVeltSection, "LockButton", 0};
// The container the encoder figures are fitted to, by its key ("mkv"): a text a program without
// the choice never reads, and keeps as it stands. Without one, or with one the copy menu does not
// offer, the figures are fitted to Matroska.
inline constexpr SettingKey<Container> kContainer{kVeltSection, "Container", Container::Matroska};

}  // namespace SettingsKeys

// What section "Main" holds. An edge is missing when the file has no whole number for it.
struct WindowSettings {
    bool slim = SettingsKeys::kSlim.defaultValue;
    bool stayOnTop = SettingsKeys::kStayOnTop.defaultValue;
    std::optional<int> left = SettingsKeys::kLeft.defaultValue;
    std::optional<int> top = SettingsKeys::kTop.defaultValue;
};

// The calculator's state as it is kept between runs (section "Velt"), with the values of a first
// start.
struct VeltSettings {
    int audioStreams = SettingsKeys::kAudioStreams.defaultValue;
    int audioFormat = SettingsKeys::kAudioFormat.defaultValue;
    int audioBitrate = SettingsKeys::kAudioBitrate.defaultValue;
    int videoBitrate = SettingsKeys::kVideoBitrate.defaultValue;
    int videoMax = SettingsKeys::kVideoMax.defaultValue;
    int length = SettingsKeys::kLength.defaultValue;
    int lengthMax = SettingsKeys::kLengthMax.defaultValue;
    int fps = SettingsKeys::kFps.defaultValue;
    int fileSize = SettingsKeys::kFileSize.defaultValue;
    int fileSizeMax = SettingsKeys::kFileSizeMax.defaultValue;
    int lockButton = SettingsKeys::kLockButton.defaultValue;
};

// Section "Velt" as the calculator's panel restores it and gives it back.
struct CalculatorSettings {
    VeltSettings values;
    // As read: the container stored, none when the file holds no key for it. As given back: the
    // container the user chose in this session, none to leave the key as it stands.
    std::optional<Container> encoderContainer;
};

// A key bound to the field of its section's values that holds it.
template <class Values, class T>
struct SettingField {
    const SettingKey<T>* key;
    T Values::*field;
};

namespace SettingsKeys {

// Section "Main" in the order its keys are written.
inline constexpr std::array<SettingField<WindowSettings, bool>, 2> kWindowFlags{{
    {&kSlim, &WindowSettings::slim},
    {&kStayOnTop, &WindowSettings::stayOnTop},
}};
inline constexpr std::array<SettingField<WindowSettings, std::optional<int>>, 2> kWindowEdges{{
    {&kLeft, &WindowSettings::left},
    {&kTop, &WindowSettings::top},
}};

// Section "Velt" in the order its keys are written (the calculator applies them in an order of
// its own); the container, a text, comes after them.
inline constexpr std::array<SettingField<VeltSettings, int>, 11> kVeltNumbers{{
    {&kAudioStreams, &VeltSettings::audioStreams},
    {&kAudioFormat, &VeltSettings::audioFormat},
    {&kAudioBitrate, &VeltSettings::audioBitrate},
    {&kVideoBitrate, &VeltSettings::videoBitrate},
    {&kVideoMax, &VeltSettings::videoMax},
    {&kLength, &VeltSettings::length},
    {&kLengthMax, &VeltSettings::lengthMax},
    {&kFps, &VeltSettings::fps},
    {&kFileSize, &VeltSettings::fileSize},
    {&kFileSizeMax, &VeltSettings::fileSizeMax},
    {&kLockButton, &VeltSettings::lockButton},
}};

}  // namespace SettingsKeys
