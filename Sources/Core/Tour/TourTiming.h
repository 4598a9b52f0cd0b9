#pragma once

#include <array>

// The welcome tour's durations in seconds.
namespace velkin::TourTiming {

inline constexpr double showMeDelay = 1.0;
inline constexpr double showMeGrow = 0.3;
inline constexpr double showMeHold = 0.033;
inline constexpr double showMeShrink = 0.27;
inline constexpr double cardFadeIn = 0.07;
inline constexpr double dimDelay = 0.12;
inline constexpr double dimFade = 0.27;
inline constexpr double parkFlight = 0.5;
// After a step change, before the card shows the new step (0 with reduced
// motion).
inline constexpr double headerSwitch = 0.28;
inline constexpr double dotSlide = 0.08;
inline constexpr double crossFade = 0.25;
inline constexpr double barRelease = 0.3;
inline constexpr double barColour = 0.25;
// Microphone level that counts as voice, and how many such readings one
// window needs.
inline constexpr double voiceThreshold = 0.02;
inline constexpr double voiceWindow = 0.37;
inline constexpr int voiceReadings = 3;
inline constexpr double keyLight = 0.065;
inline constexpr double keyUnlight = 0.05;
inline constexpr double holdMinimum = 0.3;
inline constexpr double captionIn = 0.15;
inline constexpr double captionWord = 0.15;
inline constexpr double captionHold = 3.0;
inline constexpr double captionFade = 0.2;
inline constexpr double captionExit = 0.3;
// Points.
inline constexpr double captionExitDistance = 20.0;
inline constexpr double pillContentFade = 0.15;
inline constexpr double pillGrow = 0.17;
inline constexpr double pillStateFade = 0.2;
inline constexpr double pillClose = 0.15;
// The card at the tour's end, and the intro video (0 with reduced motion).
inline constexpr double cardFadeOut = 0.7;
inline constexpr double finalePause = 3.7;
inline constexpr double lineThinking = 1.4;
inline constexpr double resumeDelay = 1.0;
inline constexpr double homeFallback = 1.0;
inline constexpr double drawFlight = 1.1;
inline constexpr double drawLabelFade = 0.08;
inline constexpr double drawTrace = 0.4;
inline constexpr double drawFade = 0.25;
inline constexpr double drawMinimumHold = 2.0;
// Before a replied turn on the drawing card counts.
inline constexpr double drawUnlockDelay = 0.85;
inline constexpr double returnSnap = 0.15;
inline constexpr double drawSettle = 0.3;
inline constexpr double drawKeysDelay = 0.58;
inline constexpr double drawKeysFade = 0.15;
inline constexpr double drawChipDelay = 0.93;
inline constexpr double drawChipFade = 0.25;
inline constexpr double circleDemoLoop = 5.0;
inline constexpr double hintPeriod = 2.6;
inline constexpr std::array<double, 2> hintFlashStarts { 0.3, 0.65 };
inline constexpr double hintFlash = 0.1;
inline constexpr double tapLit = 0.2;
// From the double tap to the text-mode demonstration.
inline constexpr double typeBoxHold = 2.8;
inline constexpr double typeAdvance = 2.0;
inline constexpr double clickRing = 0.1;

// Whether the flashing hint is lit, seconds after it started; never before.
bool hintLit(double seconds);

} // namespace velkin::TourTiming
