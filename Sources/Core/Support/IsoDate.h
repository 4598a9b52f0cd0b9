#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

namespace velkin::IsoDate {

// The instants the UTC form can write with a four-digit year: from
// 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z.
QDateTime earliest();
QDateTime latest();

// Whether `format(date)` writes a text that `parse` reads back.
bool isWritable(const QDateTime& date);

// `date` moved into the writable range, so that a date computed near either
// end (a schedule after 9999-12-31) can still be stored.
QDateTime clamped(const QDateTime& date);

// "2025-03-07T14:05:09Z": UTC, whole seconds (a fraction is dropped), the one
// date text of every file and wire.
QString format(const QDateTime& date);

// The same instant as wall-clock time in `zone` with its offset:
// "2025-03-07T15:05:09+01:00", or "Z" where the offset is zero. An invalid
// zone writes UTC.
QString format(const QDateTime& date, const QTimeZone& zone);

// Strict reading of "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM"/"-HH:MM".
// Anything else (fractions, missing zone, out-of-range fields, spaces) gives
// nothing; QDateTime::fromString would accept far more. A text whose offset
// takes the instant out of the writable range ("0001-01-01T00:30:00+01:00")
// still reads: the caller decides what such a date costs.
std::optional<QDateTime> parse(QStringView text);

} // namespace velkin::IsoDate
