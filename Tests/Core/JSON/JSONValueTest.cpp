#include "Core/JSON/JSONValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velkin::JSONValue;

TEST(JSONValueTest, IntReadsRoundedNumbersAndStrictDecimalStrings)
{
    struct Case {
        JSONValue value;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        { QStringLiteral(" \t42 "), 42 },
        { QStringLiteral("+7"), 7 },
        { QStringLiteral("-0"), 0 },
        { QStringLiteral("4.0"), std::nullopt },
        { QStringLiteral("4 2"), std::nullopt },
        { QStringLiteral("  "), std::nullopt },
        { QString(), std::nullopt },
        { QStringLiteral("+"), std::nullopt },
        { QStringLiteral("42\n"), std::nullopt },
        { QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max() },
        { QStringLiteral("9223372036854775808"), std::nullopt },
        { QStringLiteral("\u0661"), std::nullopt }, // an Arabic-Indic digit is not ASCII
        { 2.5, 3 },
        { -2.5, -3 },
        { 0.49, 0 },
        { 1e19, std::nullopt },
        { std::nan(""), std::nullopt },
        { true, std::nullopt },
        { nullptr, std::nullopt },
        { JSONValue::Array {}, std::nullopt },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.toInt(), expected);
}

TEST(JSONValueTest, EqualityIsStructural)
{
    EXPECT_EQ(JSONValue(1), JSONValue(1.0));
    EXPECT_NE(JSONValue(std::nan("")), JSONValue(std::nan("")));
    EXPECT_NE(JSONValue(1), JSONValue(true));
    EXPECT_NE(JSONValue("1"), JSONValue(1));
    EXPECT_EQ(JSONValue::object({ { QStringLiteral("a"), 1 }, { QStringLiteral("b"), "x" } }),
        JSONValue::object({ { QStringLiteral("b"), "x" }, { QStringLiteral("a"), 1 } }));
    EXPECT_NE(JSONValue::array({ 1, 2 }), JSONValue::array({ 2, 1 }));
}

TEST(JSONValueTest, ObjectLiteralKeepsTheLastValueOfARepeatedKey)
{
    const auto value = JSONValue::object({ { QStringLiteral("a"), 1 }, { QStringLiteral("a"), 2 } });
    ASSERT_NE(value.member(u"a"), nullptr);
    EXPECT_EQ(*value.member(u"a"), JSONValue(2));
    EXPECT_EQ(value.object()->size(), 1u);
}

TEST(JSONValueTest, ReadersGiveNothingForOtherKinds)
{
    const JSONValue text("x");
    EXPECT_EQ(text.string(), QStringLiteral("x"));
    EXPECT_EQ(text.object(), nullptr);
    EXPECT_EQ(text.member(u"x"), nullptr);
    EXPECT_FALSE(JSONValue(1).string());
    EXPECT_EQ(JSONValue::object({}).member(u"missing"), nullptr);
}
