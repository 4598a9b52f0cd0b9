#include "Core/Support/Calendar.h"

namespace velkin {

Calendar::Calendar(QTimeZone timeZone)
    : m_timeZone(std::move(timeZone))
{
}

Calendar Calendar::system()
{
    return Calendar(QTimeZone::systemTimeZone());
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
