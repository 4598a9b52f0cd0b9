#pragma once

// How often the companion looks for the pointer. Sixty times a second while
// the pointer moves; once it has rested for half a second, fifteen times a
// second, which the first look that finds it moved turns back to sixty. The
// companion then starts following at most one slow beat late, and a pointer
// at rest costs a quarter of the looks. While the user highlights, every
// beat samples the trail, so the pace stays quick.
namespace velkin::FollowPacing {

inline constexpr double quickInterval = 1.0 / 60;
inline constexpr double restingInterval = 1.0 / 15;
inline constexpr int stillLooksBeforeResting = 30;

// Seconds to the next look, after `stillLooks` looks in a row found the
// pointer where it was.
double interval(int stillLooks, bool isHighlighting);

} // namespace velkin::FollowPacing
