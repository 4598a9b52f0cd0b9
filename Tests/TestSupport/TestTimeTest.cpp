#include "TestSupport/TestTime.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Whatever the variable holds, a limit never shrinks: a factor below 1, or
// one that is no number, would make every wait of the tests run out early.
TEST(TestTimeTest, TheFactorIsReadAsANumberFromOneToAHundred)
{
    const struct {
        QByteArray text;
        double factor;
    } cases[] = {
        { "", 1 },
        { "1", 1 },
        { "2.5", 2.5 },
        { " 4\n", 4 },
        { "0.5", 1 },
        { "0", 1 },
        { "-3", 1 },
        { "nan", 1 },
        { "slow", 1 },
        { "2,5", 1 },
        { "1e9", 100 },
        { "inf", 100 },
    };
    for (const auto& example : cases)
        EXPECT_EQ(TestTime::factorFrom(example.text), example.factor) << example.text.toStdString();
}

} // namespace
} // namespace velkin
