#include "Core/Routines/RoutineWeekday.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace velkin;

TEST(RoutineWeekdayTest, CalendarNumbersMatchTheCivilCalendar)
{
    // 6 January 2025 is a Monday; the civil calendar counts Sunday as 1.
    const QDate monday(2025, 1, 6);
    for (std::size_t i = 0; i < RoutineWeekdays::allCases.size(); ++i) {
        const RoutineWeekday day = RoutineWeekdays::allCases[i];
        const QDate date = monday.addDays(qint64(i));
        EXPECT_EQ(calendarWeekday(day), date.dayOfWeek() % 7 + 1) << toString(day).toStdString();
        EXPECT_EQ(fullName(day), date.toString(u"dddd"));
    }
}

TEST(RoutineWeekdayTest, RawValuesRoundTripAndOrderIsMondayFirst)
{
    QStringList raw;
    QStringList shortNames;
    for (const RoutineWeekday day : RoutineWeekdays::allCases) {
        raw.append(toString(day));
        shortNames.append(shortName(day));
        EXPECT_EQ(routineWeekdayFromString(toString(day)), day);
    }
    EXPECT_EQ(raw.join(u','), u"mon,tue,wed,thu,fri,sat,sun");
    EXPECT_EQ(shortNames.join(u','), u"Mon,Tue,Wed,Thu,Fri,Sat,Sun");
    EXPECT_FALSE(routineWeekdayFromString(u"Mon"));
    EXPECT_FALSE(routineWeekdayFromString(u"monday"));
    EXPECT_LT(RoutineWeekday::Mon, RoutineWeekday::Sun);
    EXPECT_LT(RoutineWeekday::Fri, RoutineWeekday::Sat);
}

TEST(RoutineWeekdayTest, WeekdaysAndWeekendSplitTheWeek)
{
    RoutineWeekdaySet all = RoutineWeekdays::weekdays();
    all.insert(RoutineWeekdays::weekend().begin(), RoutineWeekdays::weekend().end());
    EXPECT_EQ(RoutineWeekdays::weekdays().size() + RoutineWeekdays::weekend().size(), 7u);
    EXPECT_EQ(all, RoutineWeekdaySet(RoutineWeekdays::allCases.begin(), RoutineWeekdays::allCases.end()));
    EXPECT_EQ(RoutineWeekdays::weekend(), (RoutineWeekdaySet { RoutineWeekday::Sat, RoutineWeekday::Sun }));
}
