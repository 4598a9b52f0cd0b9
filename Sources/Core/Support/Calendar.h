#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace velkin {

// The Gregorian calendar in one time zone. Rules take it as a parameter so
// that they never read the machine's zone themselves.
class Calendar {
public:
    explicit Calendar(QTimeZone timeZone);

    // The calendar of the machine's current time zone (for the composition root).
    static Calendar system();

    const QTimeZone& timeZone() const { return m_timeZone; }

    QDateTime inZone(const QDateTime& date) const;
    QDate day(const QDateTime& date) const;
    int hour(const QDateTime& date) const;
    bool isSameDay(const QDateTime& a, const QDateTime& b) const;
    QDateTime startOfDay(const QDateTime& date) const;

    // The same wall-clock time `days` days later (earlier when negative);
    // nothing when the result cannot be represented.
    std::optional<QDateTime> addingDays(const QDateTime& date, int days) const;

private:
    QTimeZone m_timeZone;
};

} // namespace velkin
