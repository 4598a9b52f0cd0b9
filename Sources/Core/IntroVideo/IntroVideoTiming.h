#pragma once

#include <QString>

// The intro video's durations in seconds and the small functions of time
// that the video bubble draws with.
namespace velkin::IntroVideoTiming {

inline constexpr double videoLead = 0.55;
inline constexpr double fadeIn = 1;
inline constexpr double fadeOut = 0.7;
inline constexpr double followTau = 0.03;
inline constexpr double loadTimeout = 8;
inline constexpr double stallTimeout = 10;
inline constexpr double pointFlight = 0.75;
inline constexpr double pointHold = 4.4;
inline constexpr double pointFade = 0.3;
inline constexpr double pointRest = 0.3;
inline constexpr double spawnCaptionDelay = 2.2;
inline constexpr double cornerCaptionFadeIn = 0.15;
inline constexpr double cornerCaptionHold = 3.8;
inline constexpr double cornerCaptionFadeOut = 0.2;
inline constexpr double cornerCaptionDuration = cornerCaptionFadeIn + cornerCaptionHold + cornerCaptionFadeOut;

// From the start of the tour to the start of the video: the companion's
// greeting, a pause and the lead.
double videoStart(bool reduceMotion);
double fadeInDuration(bool reduceMotion);
double fadeOutDuration(bool reduceMotion);
// The spawn caption in the video's corner, `elapsed` seconds after it was
// shown: 0 before and after, a short fade at each end.
double cornerCaptionOpacity(double elapsed, bool reduceMotion);
// Whole seconds left, as "12s"; never negative.
QString countdown(double remaining);
// The progress bar's fraction; 0 without a known positive duration.
double progress(double time, double duration);

} // namespace velkin::IntroVideoTiming
