#pragma once

#include <QDateTime>
#include <QString>

#include <cstdlib>

namespace velkin {

// The name of a time zone in which it is nine in the morning now, for runs
// that need the morning without moving the clock: one of the fixed offsets of
// the "Etc" area, whose names carry the sign of the offset reversed.
inline QString zoneWhereItIsNineNow()
{
    int offset = (9 - QDateTime::currentDateTimeUtc().time().hour() + 24) % 24;
    if (offset > 12)
        offset -= 24;
    return QStringLiteral("Etc/GMT%1%2").arg(QChar(offset > 0 ? u'-' : u'+')).arg(std::abs(offset));
}

} // namespace velkin
