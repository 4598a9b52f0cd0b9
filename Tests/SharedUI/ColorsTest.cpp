/*
 * Checks that Colors::fromHexOrBlack accepts colour text with or without a prefix, in either case
 * and with spaces around it.
 */
#include "SharedUI/Colors.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(ColorsTest, ReadsSixDigitsLenientlyAndGivesBlackForNoDigits)
{
    // Missing digits count as leading zeros, so "#12" is 0x000012: red and green stay zero and
    // blue gets 0x12.
    const struct {
        QString text;
        QColor color;
    } cases[] = {
        { QStringLiteral("#3380FF"), QColor(0x33, 0x80, 0xFF) },
        { QStringLiteral("  #3380FF\n"), QColor(0x33, 0x80, 0xFF) },
        { QStringLiteral("3380ff"), QColor(0x33, 0x80, 0xFF) },
        { QStringLiteral("0x3380FF"), QColor(0x33, 0x80, 0xFF) },
        // Read by its last six digits.
        { QStringLiteral("#3380FF80"), QColor(0x80, 0xFF, 0x80) },
        { QStringLiteral("#GG0000"), QColor(0, 0, 0) },
        { QString(), QColor(0, 0, 0) },
        { QStringLiteral("#12"), QColor(0, 0, 0x12) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Colors::fromHexOrBlack(c.text), c.color) << c.text.toStdString();
}

} // namespace
} // namespace velkin
