#pragma once

#include <chrono>

// How long the notch's cards and pill take to close, and so how long the
// notch model and the notch windows wait before they end them.
namespace velkin::NotchTiming {

// The status pill's closing animation.
inline constexpr std::chrono::milliseconds pillClose { 150 };
// The morning hello card and a notice folding back into the notch.
inline constexpr std::chrono::milliseconds cardClose { 120 };
// The notch text box shrinking back into the notch.
inline constexpr std::chrono::milliseconds textBoxClose { 170 };

// The notch panel keeps the pill's size this long after the pill went, so
// that the pill's closing motion is not cut off.
inline constexpr std::chrono::milliseconds pillPanelShrink { 200 };
// The quick peek's hover state is looked at this often while it waits.
inline constexpr std::chrono::milliseconds peekTick { 50 };
// How often the pointer is looked at after an exit that found it still over
// the notch.
inline constexpr std::chrono::milliseconds hoverPoll { 150 };
// How long the intro bar takes to grow out of the notch or shrink back.
inline constexpr std::chrono::milliseconds introBarResize { 200 };
// X11 hands the keyboard focus over asynchronously: how long an opened home
// panel is given to receive it.
inline constexpr std::chrono::milliseconds homeFocusWait { 500 };
// How often home asks for the keyboard before it says it has none: a busy
// window manager may drop the request, or hand the keyboard after it to the
// program under a window that went.
inline constexpr int homeFocusAsks = 3;

} // namespace velkin::NotchTiming
