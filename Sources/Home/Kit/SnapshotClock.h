#pragma once

#include "Core/Support/Clock.h"

#include <QDateTime>

namespace velkin {

// The fixed moment of the snapshot pictures; the sample stores stamp what
// they make with `date`, which a sample moves by hand.
class SnapshotClock final : public Clock {
public:
    const QDateTime moment = QDateTime(QDate(2026, 9, 24), QTime(0, 15), Qt::UTC);
    QDateTime date = moment;

    QDateTime now() const override { return date; }
};

} // namespace velkin
