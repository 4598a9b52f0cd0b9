#include "Core/Support/Calendar.h"

#include "TestSupport/ScopedEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace velkin;

// The machine's calendar keeps the local hour the C library gives: for a
// named zone, a POSIX rule, and a name no zone file has, which the C library
// counts as UTC and Qt cannot make a zone of.
TEST(CalendarTest, TheSystemCalendarKeepsTheLocalHourOfTheMachine)
{
    for (const char* zone : { "Asia/Tokyo", "XYZ-3", "Nowhere/Atlantis" }) {
        SCOPED_TRACE(zone);
        ScopedEnvironment environment;
        environment.set("TZ", zone);
        const Calendar calendar = Calendar::system();
        ASSERT_TRUE(calendar.timeZone().isValid());
        const QDateTime now = QDateTime::currentDateTime();
        EXPECT_EQ(calendar.inZone(now).offsetFromUtc(), now.offsetFromUtc());
        EXPECT_EQ(calendar.hour(now), now.time().hour());
    }
}
