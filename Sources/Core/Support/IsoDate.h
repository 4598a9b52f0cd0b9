#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

namespace velkin::IsoDate {

// "2025-03-07T14:05:09Z": UTC, whole seconds (a fraction is dropped), the one
// date text of every file and wire.
QString format(const QDateTime& date);

// The same instant as wall-clock time in `zone` with its offset:
// "2025-03-07T15:05:09+01:00", or "Z" where the offset is zero. An invalid
// zone writes UTC.
QString format(const QDateTime& date, const QTimeZone& zone);

// Strict reading of "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM"/"-HH:MM".
// Anything else (fractions, missing zone, out-of-range fields, spaces) gives
// nothing; QDateTime::fromString would accept far more.
std::optional<QDateTime> parse(QStringView text);

} // namespace velkin::IsoDate
