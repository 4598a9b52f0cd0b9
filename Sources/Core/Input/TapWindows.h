#pragma once

#include <QDateTime>

#include <chrono>

// The time windows of quick taps; both ends of each are inclusive.
namespace velkin::TapWindows {

// A press released within this is a tap; a longer press is a hold.
inline constexpr std::chrono::milliseconds tapMaximum { 300 };
// A press that begins within this after the previous tap's release
// continues the sequence.
inline constexpr std::chrono::milliseconds tapGap { 400 };
// A double tap falls due this long after the second release, unless the
// sequence went on.
inline constexpr std::chrono::milliseconds doubleDue { 400 };

inline std::chrono::milliseconds elapsed(const QDateTime& from, const QDateTime& to)
{
    return std::chrono::milliseconds(from.msecsTo(to));
}

} // namespace velkin::TapWindows
