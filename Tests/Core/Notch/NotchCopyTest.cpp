#include "Core/Notch/NotchCopy.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(NotchCopyTest, AFileCardsTooltipIsItsNameAndKindWithoutTheOpenHint)
{
    EXPECT_EQ(NotchCopy::fileTooltip(WozzleFile(QStringLiteral("out/report.pdf"))), QStringLiteral("report.pdf · PDF"));
    EXPECT_EQ(NotchCopy::fileTooltip(WozzleFile(QStringLiteral("data.csv"))), QStringLiteral("data.csv · CSV file"));
    EXPECT_EQ(NotchCopy::fileTooltip(WozzleFile(QStringLiteral("notes"))), QStringLiteral("notes · File"));
    EXPECT_EQ(NotchCopy::moreApps(3), QStringLiteral("+3"));
}

} // namespace
} // namespace velkin
