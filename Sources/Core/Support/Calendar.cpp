#include "Core/Support/Calendar.h"

namespace velkin {

Calendar::Calendar(QTimeZone timeZone)
    : m_timeZone(std::move(timeZone))
{
}

Calendar Calendar::system()
{
    QTimeZone zone = QTimeZone::systemTimeZone();
    // A zone Qt cannot name (a TZ value it does not know) would leave every
    // wall-clock rule without an hour to go by: the morning would start at
    // any time and never be morning. The C library still knows the offset it
    // applies now.
    if (!zone.isValid())
        zone = QTimeZone(QDateTime::currentDateTime().offsetFromUtc());
    return Calendar(std::move(zone));
}

QDateTime Calendar::inZone(const QDateTime& date) const
{
    return date.toTimeZone(m_timeZone);
}

QDate Calendar::day(const QDateTime& date) const
{
    return inZone(date).date();
}

int Calendar::hour(const QDateTime& date) const
{
    return inZone(date).time().hour();
}

bool Calendar::isSameDay(const QDateTime& a, const QDateTime& b) const
{
    return day(a) == day(b);
}

QDateTime Calendar::startOfDay(const QDateTime& date) const
{
    return day(date).startOfDay(m_timeZone);
}

std::optional<QDateTime> Calendar::addingDays(const QDateTime& date, int days) const
{
    const QDateTime result = inZone(date).addDays(days);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

} // namespace velkin
