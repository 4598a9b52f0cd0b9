#pragma once

#include <QString>

namespace velkin {

// One moment of the greeting: the companion fades in, then the caption types
// itself out beside it, holds and fades.
struct GreetingFrame {
    double buddyOpacity = 0;
    // The part of the text typed so far.
    QString caption;
    double captionOpacity = 0;

    bool operator==(const GreetingFrame&) const = default;
};

// Times are seconds since the greeting started; characters are
// user-perceived characters.
namespace GreetingCurve {

inline constexpr double buddyFadeIn = 0.6;
inline constexpr double captionDelay = 1.07;
inline constexpr double characterInterval = 0.03;
inline constexpr double hold = 2;
inline constexpr double fade = 0.4;

GreetingFrame frame(double time, const QString& text, bool reduceMotion);
// When the caption has faded out.
double duration(const QString& text, bool reduceMotion);

} // namespace GreetingCurve

} // namespace velkin
