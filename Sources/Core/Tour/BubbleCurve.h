#pragma once

#include <optional>

namespace velkin {

// How an interview bubble looks at a moment.
struct BubbleLook {
    double scale = 1;
    // The peach tint, 0 to 1.
    double peach = 0;
    double opacity = 1;
    // Greying, 0 to 1.
    double grey = 0;

    bool operator==(const BubbleLook&) const = default;
};

// A bubble popping in, and the whole stack greying and fading as it clears;
// times are seconds since each began.
namespace BubbleCurve {

// Grows from half size while taking the tint; fades in instead with
// reduced motion.
BubbleLook entry(double time, bool reduceMotion);
BubbleLook clear(double time, bool reduceMotion);
// The typing bubble's opacity: it fades in when it is switched on and out
// when it is switched off, eased out over `InterviewTiming::bubbleDrop`;
// without a time of switching it stands at its end.
double typing(bool shows, std::optional<double> sinceChange);

} // namespace BubbleCurve

} // namespace velkin
