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
    // Measured from the phase isClosed() reads, so that the edge given is
    // the one at which isClosed() turns, also for a time that rounding puts
    // a hair before an edge: counted past that edge, the eyes would read
    // shut until the edge after it.
    const double p = period(seed);
    const double phase = std::fmod(time, p);
    return time + (phase < p - closedFor ? p - closedFor - phase : p - phase);
}

} // namespace velkin::WozzleBlink
