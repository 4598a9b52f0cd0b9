#pragma once

#include <QSizeF>

// How long the home window's motions take, in seconds.
namespace velkin::HomeTiming {

// The notch-to-full opening of `HomeRevealCurve::openingSize`.
inline constexpr double open = 0.17;
// The home window first shows as a small panel, then grows to the full body.
inline constexpr double panelHold = 0.1;
inline constexpr double panelGrow = 0.27;
inline constexpr double homeOpen = panelHold + panelGrow;
inline constexpr QSizeF panelSize { 420, 180 };
// Closing back into the neck.
inline constexpr double close = 0.12;
inline constexpr double rowInsert = 0.15;
inline constexpr double composerMorph = 0.16;
inline constexpr double popoverFade = 0.15;
// The sidebar sliding out of a side panel's way and back.
inline constexpr double sidebarSlide = 0.12;
// One pulse of the typing dots.
inline constexpr double typingCycle = 0.9;
// The chat's list following a reply at the bottom, and gliding to the
// newest message or to a message asked for.
inline constexpr double followScroll = 0.2;
inline constexpr double scrollTo = 0.25;

} // namespace velkin::HomeTiming
