#pragma once

#include <QDateTime>

#include <optional>

// The companion fades in and out when it is shown or hidden with a fade, and
// appears or goes at once otherwise. A fade starts from wherever an earlier,
// unfinished fade had got to.
namespace velkin::CompanionFade {

inline constexpr double seconds = 0.3;

// The companion's opacity at `now`: `isVisible` is where it is heading,
// `start` when the fade began (nothing: no fade) and `from` the opacity it
// began at.
double opacity(bool isVisible, const std::optional<QDateTime>& start, double from, const QDateTime& now);

// When the fade that began at `start` is over.
std::optional<QDateTime> end(const std::optional<QDateTime>& start);

} // namespace velkin::CompanionFade
