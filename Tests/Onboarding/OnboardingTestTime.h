#pragma once

#include <QDateTime>

namespace velkin {

// The moment at which the onboarding tests' scenes begin, and times after it.
inline const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

inline QDateTime at(double seconds)
{
    return start.addMSecs(qint64(seconds * 1000));
}

} // namespace velkin
