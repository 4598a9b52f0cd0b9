#pragma once

#include <QString>

namespace velkin::WozzleDuration {

// How long a run took: "59s", "1m 1s", "1h 2m". Seconds are rounded half
// away from zero; negative, non-finite and out-of-range durations count as 0.
QString format(double seconds);

} // namespace velkin::WozzleDuration
