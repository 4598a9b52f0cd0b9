#pragma once

#include "Core/Support/IsoDate.h"

#include <QDateTime>

namespace velkin {

// A time that a test writes in ISO 8601 form, which it knows to be valid.
inline QDateTime utc(const char* iso)
{
    return *IsoDate::parse(QString::fromUtf8(iso));
}

} // namespace velkin
