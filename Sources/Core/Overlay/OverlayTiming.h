#pragma once

// How long the overlay's moves and texts last, in seconds.
namespace velkin::OverlayTiming {

inline constexpr double textBubble = 6;
inline constexpr double quipFade = 0.3;
inline constexpr double quipFlight = 0.75;
// The flight to an outline's start, the pause after tracing it and the
// glide off its end.
inline constexpr double drawFlight = 1.1;
inline constexpr double tracePause = 0.4;
inline constexpr double glide = 0.3;
// Outlines and the user's trail fade out over this long before they go.
inline constexpr double annotationClear = 0.3;
inline constexpr double highlightClear = 0.3;
inline constexpr double clickRing = 0.15;
// The companion flashes as a new agent's mark leaves it, and the mark is
// dropped once its flight is surely over.
inline constexpr double spawnFlash = 0.1;
inline constexpr double spawnRest = 0.5;

} // namespace velkin::OverlayTiming
