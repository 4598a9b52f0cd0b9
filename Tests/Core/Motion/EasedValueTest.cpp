#include "Core/Motion/EasedValue.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

QDateTime after(double seconds)
{
    return start.addMSecs(qint64(seconds * 1000));
}

TEST(EasedValueTest, AValueEasesOutToItsTargetOverItsLength)
{
    EasedValue value(0);
    value.aim(1, start, 0.2);
    const struct {
        double at;
        double expected;
    } cases[] = {
        { -1, 0 },
        { 0, 0 },
        // 1 - (1 - 1/2)³: most of the way at half the time.
        { 0.1, 0.875 },
        { 0.2, 1 },
        { 3, 1 },
    };
    for (const auto& test : cases)
        EXPECT_NEAR(value.value(after(test.at)), test.expected, 1e-9) << test.at;
    EXPECT_EQ(value.value(QDateTime()), 1);
    EXPECT_EQ(value.end(), after(0.2));
}

// A new target mid-way turns the value round from where it is; the same
// target again neither restarts nor stretches the motion.
TEST(EasedValueTest, ANewTargetStartsFromWhereTheValueIs)
{
    EasedValue value(10);
    value.aim(20, start, 0.2);
    value.aim(20, after(0.1), 0.2);
    EXPECT_EQ(value.end(), after(0.2));

    value.aim(0, after(0.1), 0.2);
    EXPECT_NEAR(value.value(after(0.1)), 18.75, 1e-9);
    EXPECT_NEAR(value.value(after(0.2)), 18.75 * 0.125, 1e-9);
    EXPECT_EQ(value.value(after(0.3)), 0);
    EXPECT_EQ(value.end(), after(0.3));
}

TEST(EasedValueTest, AMotionWithoutLengthOrTimeLandsAtOnce)
{
    EasedValue instant(0);
    instant.aim(5, start, 0);
    EXPECT_EQ(instant.value(start), 5);
    EasedValue untimed(0);
    untimed.aim(5, QDateTime(), 0.3);
    EXPECT_EQ(untimed.value(start), 5);
    EasedValue landed(0);
    landed.aim(5, start, 0.3);
    landed.land(7);
    EXPECT_EQ(landed.value(after(0.1)), 7);
    EXPECT_FALSE(landed.end().isValid());
}

} // namespace
} // namespace velkin
