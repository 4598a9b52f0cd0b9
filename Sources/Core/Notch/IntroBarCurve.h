#pragma once

#include <QSizeF>

// The companion popping into the onboarding intro bar: nothing for a moment
// after the bar shows, then a small play mark growing to its settled size,
// where it stays. Times are seconds since the bar was shown.
namespace velkin::IntroBarCurve {

inline constexpr double appearDelay = 0.08;
inline constexpr double growSeconds = 0.08;
inline constexpr double firstWidth = 7.5;
inline constexpr double settledWidth = 11;
// The drawing no longer changes from here on.
inline constexpr double settleSeconds = appearDelay + growSeconds;
inline constexpr double heightPerWidth = 1.05;
// The mark's corners, as a share of its shorter side.
inline constexpr double cornerShare = 0.09;
// Its glow: the mark's colour at this opacity, blurred by this radius.
inline constexpr double glowOpacity = 0.8;
inline constexpr double glowRadius = 3;

// The mark's frame: empty before it appears.
QSizeF buddySize(double elapsed);

} // namespace velkin::IntroBarCurve
