#include "Core/Support/SystemClock.h"

namespace velkin {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace velkin
