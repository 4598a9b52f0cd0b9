#pragma once

#include <QString>

#include <optional>

namespace velkin {

// One moment of a quip: the remark typed out beside the companion.
struct QuipFrame {
    QString caption;
    double opacity = 0;

    bool operator==(const QuipFrame&) const = default;
};

namespace QuipCurve {

inline constexpr double characterInterval = 0.03;
inline constexpr double fade = 0.3;

// `typingFor` is the seconds since the quip started, `fadingFor` the seconds
// since its fade started, when it is fading.
QuipFrame frame(double typingFor, std::optional<double> fadingFor, const QString& text, bool reduceMotion);

} // namespace QuipCurve

} // namespace velkin
