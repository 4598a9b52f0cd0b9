#include "TestSupport/TestTime.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkin::TestTime {

namespace {

// Past this a limit waits on a hung program rather than a slow one.
constexpr double maximum = 100;

} // namespace

double factorFrom(const QByteArray& text)
{
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !(value > 1))
        return 1;
    return std::min(value, maximum);
}

double factor()
{
    static const double machine = factorFrom(qgetenv("VELKIN_TEST_TIME_FACTOR"));
    return machine;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds limit)
{
    return std::chrono::milliseconds(qint64(std::ceil(double(limit.count()) * factor())));
}

int milliseconds(std::chrono::milliseconds limit)
{
    return int(std::min<qint64>(scaled(limit).count(), std::numeric_limits<int>::max()));
}

} // namespace velkin::TestTime
