#include "Core/Routines/WallClock.h"

#include "Core/Support/IsoDate.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(WallClockTest, ResolvesGapsAndRepeatsFromTheZonesTransitions)
{
    const struct {
        const char* zone;
        QDate day;
        QTime time;
        const char* expected;
    } cases[] = {
        { "America/New_York", QDate(2025, 7, 1), QTime(8, 0), "2025-07-01T12:00:00Z" },
        // Spring forward at 2:00: 2:00 to 2:59 do not exist.
        { "America/New_York", QDate(2025, 3, 9), QTime(2, 0), "2025-03-09T07:00:00Z" },
        { "America/New_York", QDate(2025, 3, 9), QTime(2, 59), "2025-03-09T07:00:00Z" },
        { "America/New_York", QDate(2025, 3, 9), QTime(3, 0), "2025-03-09T07:00:00Z" },
        // Fall back at 2:00: 1:00 to 1:59 happen twice; the first is wanted.
        { "America/New_York", QDate(2025, 11, 2), QTime(1, 0), "2025-11-02T05:00:00Z" },
        { "America/New_York", QDate(2025, 11, 2), QTime(1, 59), "2025-11-02T05:59:00Z" },
        { "America/New_York", QDate(2025, 11, 2), QTime(2, 0), "2025-11-02T07:00:00Z" },
        { "Europe/Berlin", QDate(2025, 3, 30), QTime(2, 30), "2025-03-30T01:00:00Z" },
        { "Europe/Berlin", QDate(2025, 10, 26), QTime(2, 30), "2025-10-26T00:30:00Z" },
        // Southern hemisphere, and a change of half an hour.
        { "Australia/Lord_Howe", QDate(2025, 10, 5), QTime(2, 15), "2025-10-04T15:30:00Z" },
        { "UTC", QDate(2025, 3, 9), QTime(2, 30), "2025-03-09T02:30:00Z" },
    };
    for (const auto& c : cases) {
        const auto instant = WallClock::instant(c.day, c.time, QTimeZone(c.zone));
        ASSERT_TRUE(instant) << c.zone;
        EXPECT_EQ(IsoDate::format(*instant), QString::fromUtf8(c.expected)) << c.zone << " " << c.time.toString().toStdString();
    }
}
