#pragma once

#include <QSize>

// The main window's fixed measures, shared by its construction and its placement.
namespace WindowMetrics {

inline constexpr int kMenuBarHeight = 24;
inline constexpr int kTitleHeight = 26;
inline constexpr int kStatusBarHeight = 19;

}  // namespace WindowMetrics
