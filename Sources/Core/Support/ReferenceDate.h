#pragma once

#include <QDateTime>

#include <optional>

// Dates kept as seconds since 2001-01-01 00:00:00 UTC, the form that some of
// the application's files store.
namespace velkin::ReferenceDate {

double seconds(const QDateTime& date);

// Nothing for a number that is not finite or lies beyond 1e13 seconds either
// way, which no stored date reaches.
std::optional<QDateTime> date(double seconds);

} // namespace velkin::ReferenceDate
