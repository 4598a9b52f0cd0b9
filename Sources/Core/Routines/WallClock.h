#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <optional>

// Turning a wall-clock time on a given day into an instant. Qt 6.4 gives an
// invalid date for a time that a forward clock change skips and the later of
// the two instants of a time that a backward change repeats; schedules want
// the moment the clocks jumped to and the first occurrence instead, so both
// are resolved here from the zone's transitions.
namespace velkin::WallClock {

// The instant at which the clocks of `zone` show `time` on `day`, in UTC:
// the first occurrence of a repeated time, the end of the jump for a skipped
// one. Nothing only for a day outside the representable range.
std::optional<QDateTime> instant(QDate day, QTime time, const QTimeZone& zone);

} // namespace velkin::WallClock
