#include "Core/Support/IsoDate.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace IsoDate = velkin::IsoDate;

TEST(IsoDateTest, FormatsUtcWithWholeSecondsWhateverTheZone)
{
    const QDateTime utc(QDate(2025, 3, 7), QTime(14, 5, 9, 999), QTimeZone::utc());
    EXPECT_EQ(IsoDate::format(utc), QStringLiteral("2025-03-07T14:05:09Z"));
    EXPECT_EQ(IsoDate::format(utc.toTimeZone(QTimeZone("Asia/Tokyo"))), QStringLiteral("2025-03-07T14:05:09Z"));
    const QDateTime beforeEpoch = QDateTime::fromMSecsSinceEpoch(-500, QTimeZone::utc());
    EXPECT_EQ(IsoDate::format(beforeEpoch), QStringLiteral("1969-12-31T23:59:59Z"));
}

TEST(IsoDateTest, FormatsInAZoneWithItsOffset)
{
    const QDateTime instant(QDate(2025, 1, 15), QTime(23, 30, 5, 700), QTimeZone::utc());
    EXPECT_EQ(IsoDate::format(instant, QTimeZone("Asia/Kolkata")), QStringLiteral("2025-01-16T05:00:05+05:30"));
    EXPECT_EQ(IsoDate::format(instant, QTimeZone("America/St_Johns")), QStringLiteral("2025-01-15T20:00:05-03:30"));
    EXPECT_EQ(IsoDate::format(instant, QTimeZone("Europe/London")), QStringLiteral("2025-01-15T23:30:05Z"));
    EXPECT_EQ(IsoDate::format(instant, QTimeZone()), QStringLiteral("2025-01-15T23:30:05Z"));
    // Summer time moves the offset with the date.
    const QDateTime july(QDate(2025, 7, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(IsoDate::format(july, QTimeZone("Europe/London")), QStringLiteral("2025-07-01T13:00:00+01:00"));
    // What it writes reads back as the same whole second.
    EXPECT_EQ(IsoDate::parse(IsoDate::format(instant, QTimeZone("America/St_Johns"))),
        QDateTime(QDate(2025, 1, 15), QTime(23, 30, 5), QTimeZone::utc()));
}

TEST(IsoDateTest, ParsesOnlyTheStrictForm)
{
    const QDateTime expected(QDate(2025, 3, 7), QTime(14, 5, 9), QTimeZone::utc());
    EXPECT_EQ(IsoDate::parse(u"2025-03-07T14:05:09Z"), expected);
    EXPECT_EQ(IsoDate::parse(u"2025-03-07T16:05:09+02:00"), expected);
    EXPECT_EQ(IsoDate::parse(u"2025-03-07T09:35:09-04:30"), expected);

    const char16_t* const bad[] = {
        u"",
        u"2025-03-07",
        u"2025-03-07T14:05:09",
        u"2025-03-07T14:05:09.123Z",
        u"2025-03-07 14:05:09Z",
        u"2025-3-07T14:05:09Z",
        u"2025-02-30T14:05:09Z",
        u"2025-03-07T24:00:00Z",
        u"2025-03-07T14:60:00Z",
        u"2025-03-07T14:05:09z",
        u"2025-03-07T14:05:09+0200",
        u"2025-03-07T14:05:09+25:00",
        u" 2025-03-07T14:05:09Z",
        u"２025-03-07T14:05:09Z",
    };
    for (const char16_t* text : bad)
        EXPECT_FALSE(IsoDate::parse(text)) << QString::fromUtf16(text).toStdString();
}

// Every day the calendar has reads as that day and no other text does,
// across leap and common years, centuries and both ends of the range.
TEST(IsoDateTest, ReadsTheDaysOfTheCalendarAndNoOthers)
{
    for (const int year : { 0, 1, 4, 99, 100, 400, 1600, 1900, 1969, 1970, 2000, 2023, 2024, 2100, 9996, 9999 }) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const QString text = QStringLiteral("%1-%2-%3T12:34:56Z")
                                         .arg(year, 4, 10, QLatin1Char('0'))
                                         .arg(month, 2, 10, QLatin1Char('0'))
                                         .arg(day, 2, 10, QLatin1Char('0'));
                const QDate date(year, month, day);
                const std::optional<QDateTime> parsed = IsoDate::parse(text);
                if (date.isValid() && year > 0)
                    EXPECT_EQ(parsed, QDateTime(date, QTime(12, 34, 56), QTimeZone::utc())) << text.toStdString();
                else
                    EXPECT_FALSE(parsed) << text.toStdString();
            }
        }
    }
}

TEST(IsoDateTest, ParsesInstantsBeforeTheEpochAndAcrossADay)
{
    EXPECT_EQ(IsoDate::parse(u"1969-12-31T23:59:59Z"), QDateTime::fromSecsSinceEpoch(-1, QTimeZone::utc()));
    EXPECT_EQ(IsoDate::parse(u"2024-03-01T00:30:00+01:00"), QDateTime(QDate(2024, 2, 29), QTime(23, 30), QTimeZone::utc()));
    EXPECT_EQ(IsoDate::parse(u"0001-01-01T00:00:00Z"), QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

TEST(IsoDateTest, FormatsUtcAsTheZonedFormDoesAtTheEndsOfTheCalendar)
{
    const QDateTime dates[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(-1, 12, 31), QTime(12, 0), QTimeZone::utc()),
        QDateTime::fromSecsSinceEpoch(-86401, QTimeZone::utc()),
    };
    for (const QDateTime& date : dates)
        EXPECT_EQ(IsoDate::format(date), IsoDate::format(date, QTimeZone::utc())) << date.toString().toStdString();
}

// What is writable is exactly what the UTC form reads back as the same second;
// clamping moves the rest to the nearer end.
TEST(IsoDateTest, TheWritableRangeIsWhatReadsBackAndClampingKeepsDatesInIt)
{
    const struct {
        const char16_t* text;
        bool writable;
        QDateTime clamped;
    } cases[] = {
        { u"0001-01-01T00:00:00Z", true, IsoDate::earliest() },
        { u"0001-01-01T00:30:00+01:00", false, IsoDate::earliest() },
        { u"9999-12-31T23:59:59Z", true, IsoDate::latest() },
        { u"9999-12-31T23:30:00-01:00", false, IsoDate::latest() },
        { u"2025-03-07T14:05:09Z", true, QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), QTimeZone::utc()) },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QDateTime date = *IsoDate::parse(text);
        EXPECT_EQ(IsoDate::isWritable(date), c.writable) << text.toStdString();
        EXPECT_EQ(IsoDate::parse(IsoDate::format(date)) == date, c.writable) << text.toStdString();
        EXPECT_EQ(IsoDate::clamped(date), c.clamped) << text.toStdString();
        EXPECT_EQ(IsoDate::parse(IsoDate::format(IsoDate::clamped(date))), c.clamped) << text.toStdString();
    }
}
