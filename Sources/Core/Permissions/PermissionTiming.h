#pragma once

// The durations of the permission set-up, in seconds.
namespace velkin::PermissionTiming {

// The panel growing out of the notch's intro bar.
inline constexpr double grow = 0.4;
// The slide between two pages.
inline constexpr double push = 0.14;
// From a click on the intro page to the first step.
inline constexpr double introLeaveSwap = 0.08;
// Clicks are ignored this long after a page change.
inline constexpr double clickGuard = 0.35;
// The waiting step shown before the open step when the permission was asked for before.
inline constexpr double waitingFlash = 0.08;
// How long the system's prompt may take to come to the front before the verdict is that none came.
inline constexpr double alertAppearWindow = 1.0;
// From entering an open step to fading the scrim out when no settings window is spotlit.
inline constexpr double scrimFadeOutDelay = 0.43;
inline constexpr double scrimFadeOut = 0.65;
// The change to a spotlight on the settings window.
inline constexpr double scrimSnapIn = 0.05;
// From the first sighting of the settings window to the drag tile.
inline constexpr double tileDelay = 1.9;
inline constexpr double tilePop = 0.03;
// The drag tile stays away this long after a drop.
inline constexpr double tileReturn = 3.0;
// The demonstration hand's travel on the tile, and one whole cycle of it.
inline constexpr double demoHandTravel = 0.5;
inline constexpr double demoHandLoop = 1.75;
// A granted step stays this long before the walk moves on.
inline constexpr double grantedHold = 1.3;
// The screen-capture check page stays at least this long.
inline constexpr double grantingMinimum = 0.3;
// The flow's ticker.
inline constexpr double poll = 0.25;
// At the close the panel holds still, then shrinks away; the flow removes it after both.
inline constexpr double closeHold = 0.2;
inline constexpr double closeShrink = 0.25;
// From the end of the close to the greeting.
inline constexpr double greetDelay = 0.8;
inline constexpr double buddyFadeIn = 0.6;
inline constexpr double captionDelay = 0.47;
inline constexpr double captionCharacter = 0.03;
inline constexpr double captionHold = 2.0;
inline constexpr double captionFade = 0.4;
// (The longest the scrim helper keeps the screens dimmed is ScrimHandoff::holdLimit.)

} // namespace velkin::PermissionTiming
