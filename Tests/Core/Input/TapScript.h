#pragma once

#include "TestSupport/FlagWords.h"

#include <QDateTime>

#include <cmath>

// Flag words and times for the tests of the keyboard rules.
namespace velkin::TapScript {

using namespace FlagWords;

// The moment `seconds` after a fixed start.
inline QDateTime at(double seconds)
{
    static const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    return start.addMSecs(std::llround(seconds * 1000));
}

} // namespace velkin::TapScript
