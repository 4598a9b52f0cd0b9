#pragma once

#include <chrono>

// How long the notch's cards and pill take to close, and so how long the
// notch model waits before it ends them.
namespace velkin::NotchTiming {

// The status pill's closing animation.
inline constexpr std::chrono::milliseconds pillClose { 150 };
// The morning hello card and a notice folding back into the notch.
inline constexpr std::chrono::milliseconds cardClose { 120 };
// The notch text box shrinking back into the notch.
inline constexpr std::chrono::milliseconds textBoxClose { 170 };

} // namespace velkin::NotchTiming
