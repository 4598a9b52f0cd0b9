#include "Core/Routines/RoutineTime.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velkin;

namespace {

struct TextCase {
    const char16_t* text;
    std::optional<std::pair<int, int>> expected;
};

const TextCase textCases[] = {
    { u"7:05", std::pair { 7, 5 } },
    { u"07:05", std::pair { 7, 5 } },
    { u"  \t07:05\t ", std::pair { 7, 5 } },
    { u"\u00A07:05\u2003", std::pair { 7, 5 } },
    { u"00:00", std::pair { 0, 0 } },
    { u"23:59", std::pair { 23, 59 } },
    { u"7:5", std::nullopt },
    { u"07:050", std::nullopt },
    { u"007:05", std::nullopt },
    { u"7", std::nullopt },
    { u"07:05:00", std::nullopt },
    { u"24:00", std::nullopt },
    { u"12:60", std::nullopt },
    { u"-1:00", std::nullopt },
    { u"7 :05", std::nullopt },
    { u":05", std::nullopt },
    { u"7:", std::nullopt },
    { u"", std::nullopt },
    { u"\n07:05", std::nullopt },
    { u"7:0\u0665", std::nullopt },
    { u"+:05", std::nullopt },
};

} // namespace

TEST(RoutineTimeTest, ReadsOnlyTwentyFourHourTexts)
{
    for (const auto& [text, expected] : textCases) {
        const auto time = RoutineTime::fromText(QStringView(text));
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        ASSERT_EQ(time.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(time->hour(), expected->first);
            EXPECT_EQ(time->minute(), expected->second);
        }
    }
}

TEST(RoutineTimeTest, MakesOnlyTimesInRange)
{
    EXPECT_TRUE(RoutineTime::make(0, 0));
    EXPECT_TRUE(RoutineTime::make(23, 59));
    EXPECT_FALSE(RoutineTime::make(24, 0));
    EXPECT_FALSE(RoutineTime::make(-1, 0));
    EXPECT_FALSE(RoutineTime::make(0, 60));
    EXPECT_FALSE(RoutineTime::make(0, -1));
}

TEST(RoutineTimeTest, WritesTextAndDisplayOnBothClocks)
{
    struct Case {
        int hour;
        int minute;
        const char* text;
        const char* clock24;
        const char* clock12;
    };
    const Case cases[] = {
        { 0, 0, "00:00", "0:00", "12:00 AM" },
        { 0, 15, "00:15", "0:15", "12:15 AM" },
        { 7, 5, "07:05", "7:05", "7:05 AM" },
        { 11, 59, "11:59", "11:59", "11:59 AM" },
        { 12, 0, "12:00", "12:00", "12:00 PM" },
        { 12, 30, "12:30", "12:30", "12:30 PM" },
        { 19, 30, "19:30", "19:30", "7:30 PM" },
        { 23, 30, "23:30", "23:30", "11:30 PM" },
    };
    for (const auto& c : cases) {
        const auto time = RoutineTime::make(c.hour, c.minute);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(time->display(true), QString::fromUtf8(c.clock24));
        EXPECT_EQ(time->display(false), QString::fromUtf8(c.clock12));
        EXPECT_EQ(RoutineTime::fromText(time->text()), time);
    }
}

TEST(RoutineTimeTest, EqualTimesHashAlike)
{
    const QSet<RoutineTime> times {
        *RoutineTime::make(7, 5),
        *RoutineTime::fromText(u"07:05"),
        *RoutineTime::make(5, 7),
    };
    EXPECT_EQ(times.size(), 2);
}
