#pragma once

#include <QSizeF>

// The companion's wind-up on the card before it flies to the notch: it
// swells and snaps back. Times are seconds since the home click.
namespace velkin::LaunchCurve {

QSizeF size(double time, bool reduceMotion);

} // namespace velkin::LaunchCurve
