#pragma once

#include <QDateTime>

#include <cmath>

// Flag words and times for the tests of the tap rules.
namespace velkin::TapScript {

inline constexpr quint64 none = 0;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000;
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 command = 0x100000;
inline constexpr quint64 function = 0x800000;
inline constexpr quint64 capsLock = 0x10000;

// The moment `seconds` after a fixed start.
inline QDateTime at(double seconds)
{
    static const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    return start.addMSecs(std::llround(seconds * 1000));
}

} // namespace velkin::TapScript
