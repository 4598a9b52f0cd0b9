#include "Core/Routines/RoutineTime.h"

#include "Core/Support/Text.h"

#include <QHashFunctions>
#include <QList>

namespace velkin {

namespace {

// An optional "+" or "-" and at least one ASCII digit, nothing else. The
// pieces of a time are at most two characters, so no overflow is possible.
std::optional<int> parseSmallInteger(QStringView piece)
{
    const qsizetype start = (!piece.isEmpty() && (piece[0] == u'+' || piece[0] == u'-')) ? 1 : 0;
    if (start == piece.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = start; i < piece.size(); ++i) {
        if (piece[i] < u'0' || piece[i] > u'9')
            return std::nullopt;
        value = value * 10 + (piece[i].unicode() - u'0');
    }
    return piece[0] == u'-' ? -value : value;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<RoutineTime> RoutineTime::make(int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return RoutineTime(hour, minute);
}

std::optional<RoutineTime> RoutineTime::fromText(QStringView text)
{
    const QString trimmed = Text::trimmedWhitespace(text);
    const QList<QStringView> pieces = QStringView(trimmed).split(u':', Qt::KeepEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const QStringView hourPiece = pieces[0];
    const QStringView minutePiece = pieces[1];
    // Both pieces must be ASCII, so counting UTF-16 units counts characters.
    if (hourPiece.size() < 1 || hourPiece.size() > 2 || minutePiece.size() != 2)
        return std::nullopt;
    const auto hour = parseSmallInteger(hourPiece);
    const auto minute = parseSmallInteger(minutePiece);
    if (!hour || !minute)
        return std::nullopt;
    return make(*hour, *minute);
}

QString RoutineTime::text() const
{
    return twoDigits(m_hour) + u':' + twoDigits(m_minute);
}

QString RoutineTime::display(bool uses24Hour) const
{
    if (uses24Hour)
        return QString::number(m_hour) + u':' + twoDigits(m_minute);
    const int hourOnDial = m_hour % 12 == 0 ? 12 : m_hour % 12;
    const QString period = m_hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    return QString::number(hourOnDial) + u':' + twoDigits(m_minute) + u' ' + period;
}

size_t qHash(const RoutineTime& time, size_t seed) noexcept
{
    return qHashMulti(seed, time.hour(), time.minute());
}

} // namespace velkin
