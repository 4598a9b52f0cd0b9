#include "Core/Wozzles/WozzleDuration.h"

#include <cmath>

namespace velkin::WozzleDuration {

QString format(double seconds)
{
    // Far beyond any run, and well inside the 64-bit range.
    constexpr double ceiling = 1e15;
    const double rounded = std::round(seconds);
    const qint64 whole = std::isfinite(rounded) && rounded > 0 && rounded < ceiling ? qint64(rounded) : 0;
    if (whole < 60)
        return QStringLiteral("%1s").arg(whole);
    if (whole < 3600)
        return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60);
    return QStringLiteral("%1h %2m").arg(whole / 3600).arg(whole % 3600 / 60);
}

} // namespace velkin::WozzleDuration
