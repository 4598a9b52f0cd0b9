#pragma once

#include "Core/Contracts/InterviewStatus.h"

#include <QString>

#include <optional>

// The interview card's durations in seconds, its limits, and the mascot's
// blink and mouth cycles.
namespace velkin::InterviewTiming {

inline constexpr double bubbleGrow = 0.2;
inline constexpr double bubbleDrop = 0.2;
inline constexpr double stackClear = 0.5;
// After the interview is done, before the tour moves on.
inline constexpr double advanceAfterDone = 1.35;
inline constexpr double statusFade = 0.15;
inline constexpr double readingMinimum = 1.2;
inline constexpr double readingPerCharacter = 0.055;
inline constexpr double blinkDuration = 0.22;
inline constexpr double mouthFrame = 0.14;
inline constexpr double peekShift = 0.25;
inline constexpr int maximumReplies = 4;
// Failed answers tolerated before the interview gives up.
inline constexpr int maximumFailures = 2;

// How long a bubble stays to be read, by its visible characters.
double readingTime(const QString& text);
// The eyelids' closure, 0 open to 1 shut, seconds after the card appeared.
double blinkClosure(double seconds);
// The talking mouth's frame, 0 to 2, seconds after speaking began.
int mouthShape(double seconds);
// The mascot head's vertical shift in points.
double peekOffset(const InterviewStatus& status);
// The head's shift while it moves from one status's offset to another's,
// eased in and out over `peekShift`; it stays put with reduced motion. As
// every transition of the card: without a start it stands at its end.
double peek(const InterviewStatus& from, const InterviewStatus& to, std::optional<double> sinceChange,
    bool reduceMotion);
// The status pill's cross-fade, 0 showing the status left to 1 showing the
// new one, eased in and out over `statusFade`.
double statusChange(std::optional<double> sinceChange);

} // namespace velkin::InterviewTiming
