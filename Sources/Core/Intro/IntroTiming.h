#pragma once

// The intro card's durations in seconds. The launch marks (`launchToFlight`
// to `finish`) count from the moment the home button's click is accepted.
namespace velkin::IntroTiming {

inline constexpr double crossFade = 0.3;
inline constexpr double cardHeightChange = 0.38;
inline constexpr double cardPop = 0.15;
inline constexpr double dimDelay = 0.55;
inline constexpr double dimFade = 0.3;
inline constexpr double surveyAdvance = 0.7;
inline constexpr double signedInAdvance = 1.4;
inline constexpr double chipFill = 0.12;
inline constexpr double dotPick = 0.07;
inline constexpr double colourToBirth = 0.17;
inline constexpr double birthToHi = 3.2;
inline constexpr double homeButtonDelay = 0.17;
inline constexpr double homeButtonFade = 0.17;
inline constexpr double launchToFlight = 0.55;
inline constexpr double cardFadeStart = 0.72;
inline constexpr double cardFadeDuration = 0.85;
inline constexpr double flightEnd = 0.83;
inline constexpr double barShow = 1.32;
inline constexpr double finish = 4.13;
// Clicks this soon after a step change are dropped.
inline constexpr double clickGuard = 0.35;

} // namespace velkin::IntroTiming
