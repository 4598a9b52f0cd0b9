#pragma once

// How often the companion looks for the pointer. Sixty times a second while
// the pointer moves. Once it has rested for half a second the companion
// stops looking and waits for the desktop to report the pointer's next
// motion, which turns the pace back to sixty: a pointer at rest costs
// nothing. Where the desktop cannot report motion, the resting pace is
// fifteen looks a second instead, which the first look that finds the
// pointer moved turns back to sixty; the companion then starts following at
// most one slow beat late. While the user highlights, every beat samples the
// trail, so the pace stays quick.
namespace velkin::FollowPacing {

inline constexpr double quickInterval = 1.0 / 60;
inline constexpr double restingInterval = 1.0 / 15;
inline constexpr int stillLooksBeforeResting = 30;

// Whether the pointer rests, after `stillLooks` looks in a row found it
// where it was.
bool rests(int stillLooks, bool isHighlighting);
// Seconds to the next look where the desktop cannot report motion.
double interval(int stillLooks, bool isHighlighting);

} // namespace velkin::FollowPacing
