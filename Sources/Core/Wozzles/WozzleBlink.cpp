#include "Core/Wozzles/WozzleBlink.h"

#include <QByteArray>

#include <cmath>

namespace velkin::WozzleBlink {

double period(const QUuid& seed)
{
    int sum = 0;
    for (const char byte : seed.toRfc4122())
        sum += static_cast<unsigned char>(byte);
    return 4.0 + double(sum % 3001) / 1000.0;
}

bool isClosed(double time, const QUuid& seed)
{
    const double p = period(seed);
    return std::fmod(time, p) >= p - closedFor;
}

double nextEdge(double time, const QUuid& seed)
{
    const double p = period(seed);
    const double base = p * std::floor(time / p);
    // A microsecond on, so that a time exactly on an edge moves to the next.
    const double probe = time + 0.000001;
    for (const double edge : { base + p - closedFor, base + p, base + 2 * p - closedFor }) {
        if (probe < edge)
            return edge;
    }
    return base + 2 * p;
}

} // namespace velkin::WozzleBlink
