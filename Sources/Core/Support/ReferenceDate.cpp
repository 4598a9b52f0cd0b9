#include "Core/Support/ReferenceDate.h"

#include <cmath>

namespace velkin::ReferenceDate {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since 1970-01-01.
constexpr qint64 referenceMSecs = 978307200000;

} // namespace

double seconds(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch() - referenceMSecs) / 1000.0;
}

std::optional<QDateTime> date(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e13)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(referenceMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

} // namespace velkin::ReferenceDate
