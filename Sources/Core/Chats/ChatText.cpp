#include "Core/Chats/ChatText.h"

#include <QLocale>

namespace velkin::ChatText {

namespace {

enum class Day { Today, Yesterday, PastWeek, Older };

// Today, yesterday and the past week are calendar days of `now`; the past
// week covers the six days before today, so future dates count as older.
Day dayOf(const QDateTime& date, const QDateTime& now, const Calendar& calendar)
{
    if (calendar.isSameDay(date, now))
        return Day::Today;
    const std::optional<QDateTime> yesterday = calendar.addingDays(now, -1);
    if (yesterday && calendar.isSameDay(date, *yesterday))
        return Day::Yesterday;
    const QDateTime startOfToday = calendar.startOfDay(now);
    const std::optional<QDateTime> weekStart = calendar.addingDays(startOfToday, -6);
    if (weekStart && date >= *weekStart && date < startOfToday)
        return Day::PastWeek;
    return Day::Older;
}

// The C locale writes English month and weekday names and AM/PM, whatever
// the user's own locale is.
QString format(const QDateTime& date, const Calendar& calendar, QStringView pattern)
{
    return QLocale::c().toString(calendar.inZone(date), pattern);
}

QString weekday(const QDateTime& date, const Calendar& calendar)
{
    return format(date, calendar, u"dddd");
}

} // namespace

QString title(const std::optional<QString>& firstUserMessage)
{
    const QString words = collapsed(firstUserMessage.value_or(QString()));
    if (words.isEmpty())
        return untitled.toString();
    if (Text::characterCount(words) <= titleLimit)
        return words;
    QString head = Text::prefixCharacters(words, titleLimit);
    const qsizetype lastSpace = head.lastIndexOf(u' ');
    if (lastSpace >= 0)
        head.truncate(lastSpace);
    return head + u'…';
}

QString clockTime(const QDateTime& date, const Calendar& calendar)
{
    return format(date, calendar, u"h:mm AP");
}

QString rowTime(const QDateTime& date, const QDateTime& now, const Calendar& calendar)
{
    switch (dayOf(date, now, calendar)) {
    case Day::Today:
        return clockTime(date, calendar);
    case Day::Yesterday:
        return QStringLiteral("Yesterday");
    case Day::PastWeek:
        return weekday(date, calendar);
    case Day::Older:
        break;
    }
    return format(date, calendar, u"M/d/yy");
}

QString dividerLabel(const QDateTime& date, const QDateTime& now, const Calendar& calendar)
{
    QString day;
    switch (dayOf(date, now, calendar)) {
    case Day::Today:
        day = QStringLiteral("Today");
        break;
    case Day::Yesterday:
        day = QStringLiteral("Yesterday");
        break;
    case Day::PastWeek:
        day = weekday(date, calendar);
        break;
    case Day::Older:
        day = format(date, calendar, u"MMM d");
        break;
    }
    return day + u' ' + clockTime(date, calendar);
}

QString greeting(QStringView fullName, const QDateTime& at, const Calendar& calendar)
{
    const int hour = calendar.hour(at);
    const QString word = hour < 12 ? QStringLiteral("Morning")
        : hour < 17                ? QStringLiteral("Afternoon")
                                   : QStringLiteral("Evening");
    const QString firstName = collapsed(fullName).section(u' ', 0, 0);
    if (firstName.isEmpty())
        return word + u'.';
    return word + QStringLiteral(", ") + firstName + u'.';
}

QString archivedHeader(qsizetype count)
{
    return QStringLiteral("Archived (%1)").arg(count);
}

QList<qsizetype> dividerIndices(const QList<ConversationMessage>& messages)
{
    QList<qsizetype> indices;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const bool divides = i == 0
            || std::chrono::milliseconds(messages[i - 1].timestamp.msecsTo(messages[i].timestamp))
                > dividerGap;
        if (divides)
            indices.append(i);
    }
    return indices;
}

} // namespace velkin::ChatText
