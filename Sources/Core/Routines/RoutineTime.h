#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

namespace velkin {

// A time of day of a routine's schedule. Only valid times exist: the two
// factories are the only ways to make one and give nothing out of range.
class RoutineTime {
public:
    // Nothing unless 0 <= hour <= 23 and 0 <= minute <= 59.
    static std::optional<RoutineTime> make(int hour, int minute);

    // A 24-hour "H:mm" or "HH:mm" text between spaces and tabs; an optional
    // sign before either number is read as part of it, so "-1:00" is refused
    // for its range, not its form.
    static std::optional<RoutineTime> fromText(QStringView text);

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

    // "HH:mm", both with two digits: the stored and tool form.
    QString text() const;

    // For people: "7:05" and "19:30" on the 24-hour clock, "7:05 AM",
    // "12:00 PM" and "12:15 AM" on the 12-hour clock.
    QString display(bool uses24Hour) const;

    bool operator==(const RoutineTime&) const = default;

private:
    RoutineTime(int hour, int minute) : m_hour(hour), m_minute(minute) { }

    int m_hour;
    int m_minute;
};

size_t qHash(const RoutineTime& time, size_t seed = 0) noexcept;

} // namespace velkin
