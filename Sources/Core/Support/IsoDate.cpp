#include "Core/Support/IsoDate.h"

#include <QTimeZone>

#include <cstdlib>

namespace velkin::IsoDate {

namespace {

constexpr qint64 epochJulianDay = 2440588;
constexpr qint64 secondsPerDay = 86400;

// The date's whole seconds since the epoch, the fraction dropped.
qint64 wholeSeconds(const QDateTime& date)
{
    const qint64 msecs = date.toMSecsSinceEpoch();
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

// Reads `width` ASCII digits at `position`; -1 when any is not a digit.
int digits(QStringView text, qsizetype position, int width)
{
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t c = text[position + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Whether the Gregorian calendar has that day, in the years 1 to 9999 that
// the text can hold (there is no year 0).
bool isDay(int year, int month, int day)
{
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int monthDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Days from 1970-01-01 to a day of a positive year, from the calendar's
// 400-year cycle of 146,097 days counted from March (so that a leap day
// ends its year): cheaper than a QDate for each of a file's dates.
qint64 daysSinceEpoch(int year, int month, int day)
{
    const int marchYear = month <= 2 ? year - 1 : year;
    const int era = marchYear / 400;
    const int yearOfEra = marchYear - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + dayOfEra - 719468;
}

} // namespace

QDateTime earliest()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QDateTime latest()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
}

bool isWritable(const QDateTime& date)
{
    if (!date.isValid())
        return false;
    // Made once: a file's load asks for every date it holds.
    static const qint64 first = earliest().toSecsSinceEpoch();
    static const qint64 last = latest().toSecsSinceEpoch();
    const qint64 seconds = wholeSeconds(date);
    return seconds >= first && seconds <= last;
}

QDateTime clamped(const QDateTime& date)
{
    if (!date.isValid() || isWritable(date))
        return date;
    return wholeSeconds(date) < earliest().toSecsSinceEpoch() ? earliest() : latest();
}

QString format(const QDateTime& date)
{
    // UTC fields come from the seconds alone: no time zone object and no
    // format pattern for each of the many dates a file holds.
    const qint64 seconds = wholeSeconds(date);
    const qint64 days = seconds >= 0 ? seconds / secondsPerDay : -((-seconds + secondsPerDay - 1) / secondsPerDay);
    const int secondOfDay = int(seconds - days * secondsPerDay);
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(days + epochJulianDay).getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return format(date, QTimeZone::utc());
    char16_t text[] = u"0000-00-00T00:00:00Z";
    const auto put = [&text](int position, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[position + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    put(11, secondOfDay / 3600, 2);
    put(14, secondOfDay / 60 % 60, 2);
    put(17, secondOfDay % 60, 2);
    return QString(reinterpret_cast<const QChar*>(text), 20);
}

QString format(const QDateTime& date, const QTimeZone& zone)
{
    const QDateTime local
        = QDateTime::fromSecsSinceEpoch(wholeSeconds(date), zone.isValid() ? zone : QTimeZone::utc());
    const QString wallClock = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int offset = local.offsetFromUtc();
    if (offset == 0)
        return wallClock + u'Z';
    const int minutes = std::abs(offset) / 60;
    return wallClock + (offset < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> parse(QStringView text)
{
    // 0123456789012345678
    // YYYY-MM-DDTHH:MM:SS then Z (20 chars) or +HH:MM (25 chars)
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;

    int offsetSeconds = 0;
    if (text.size() == 20) {
        if (text[19] != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text[19];
        if ((sign != u'+' && sign != u'-') || text[22] != u':')
            return std::nullopt;
        const int offsetHours = digits(text, 20, 2);
        const int offsetMinutes = digits(text, 23, 2);
        if (offsetHours < 0 || offsetMinutes < 0 || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }

    if (!isDay(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Counted from the epoch rather than built from a time zone object, which
    // would cost an allocation for every date of a file.
    const qint64 seconds = daysSinceEpoch(year, month, day) * secondsPerDay + hour * 3600 + minute * 60 + second;
    return QDateTime::fromSecsSinceEpoch(seconds - offsetSeconds, Qt::UTC);
}

} // namespace velkin::IsoDate
