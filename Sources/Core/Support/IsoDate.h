#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velkin::IsoDate {

// "2025-03-07T14:05:09Z": UTC, whole seconds (a fraction is dropped), the one
// date text of every file and wire.
QString format(const QDateTime& date);

// Strict reading of "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM"/"-HH:MM".
// Anything else (fractions, missing zone, out-of-range fields, spaces) gives
// nothing; QDateTime::fromString would accept far more.
std::optional<QDateTime> parse(QStringView text);

} // namespace velkin::IsoDate
