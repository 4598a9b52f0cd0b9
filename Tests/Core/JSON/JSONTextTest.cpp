#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <cmath>

using velkin::JSONError;
using velkin::JSONValue;
namespace JSONText = velkin::JSONText;

TEST(JSONTextTest, ReadsEveryKindAndScalarsAtTheTop)
{
    EXPECT_EQ(JSONText::read("1"), JSONValue(1.0));
    EXPECT_EQ(JSONText::read("true"), JSONValue(true));
    EXPECT_EQ(JSONText::read("\"1\""), JSONValue("1"));
    EXPECT_EQ(JSONText::read("null"), JSONValue(nullptr));
    EXPECT_EQ(JSONText::read(" {\"a\" : [1, -2.5e2, \"\\u00e9\\ud83d\\ude00\\/\"], \"b\":{}} "),
        JSONValue::object({
            { QStringLiteral("a"), JSONValue::array({ 1, -250.0, QString::fromUtf8("é😀/") }) },
            { QStringLiteral("b"), JSONValue::Object {} },
        }));
}

TEST(JSONTextTest, RefusesWhatIsNotStrictJSON)
{
    const char* const bad[] = {
        "",
        "   ",
        "{\"a\":1,}",
        "[1,]",
        "01",
        "1.",
        ".5",
        "+1",
        "NaN",
        "1e999",
        "tru",
        "nul",
        "'a'",
        "\"unterminated",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "{\"a\" 1}",
        "{1:2}",
        "[1] [2]",
        "// comment\n1",
    };
    for (const char* text : bad)
        EXPECT_THROW(JSONText::read(text), JSONError) << text;
}

TEST(JSONTextTest, RefusesInvalidUtf8AndDeepNesting)
{
    EXPECT_THROW(JSONText::read(QByteArray("\"\xC3\"")), JSONError);
    EXPECT_THROW(JSONText::read(QByteArray("\"\xFF\xFE\"")), JSONError);
    EXPECT_THROW(JSONText::read(QByteArray(100000, '[')), JSONError);
}

TEST(JSONTextTest, ErrorsNameTheByteOffset)
{
    try {
        JSONText::read("[1, 2,, 3]");
        FAIL() << "read accepted a double comma";
    } catch (const JSONError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid JSON at byte 6: expected a value."));
    }
}

TEST(JSONTextTest, WritesNumbersAsIntegersWhenWholeAndShortestOtherwise)
{
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        { 3.0, "3" },
        { 3.5, "3.5" },
        { -0.0, "0" },
        { 9007199254740992.0, "9007199254740992" },
        { 1e18, "1000000000000000000" },
        { 1e19, "1e+19" },
        { 1e300, "1e+300" },
        { 0.1, "0.1" },
        { -2.25, "-2.25" },
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(JSONText::write(number), QByteArray(text)) << number;
    EXPECT_THROW(JSONText::write(std::nan("")), JSONError);
    EXPECT_THROW(JSONText::write(JSONValue::array({ INFINITY })), JSONError);
}

TEST(JSONTextTest, WritesCompactSortedKeysAndEscapesAsAsked)
{
    const auto value = JSONValue::object({
        { QStringLiteral("b"), QStringLiteral("a/b \"q\" \\ \n\t\x01 é") },
        { QStringLiteral("a"), JSONValue::array({ true, nullptr }) },
    });
    EXPECT_EQ(JSONText::write(value), QByteArray("{\"a\":[true,null],\"b\":\"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"}"));
    EXPECT_EQ(JSONText::write(JSONValue("a/b"), { .escapeSlashes = true }), QByteArray("\"a\\/b\""));
    EXPECT_EQ(JSONText::write(value, { .pretty = true }),
        QByteArray("{\n  \"a\" : [\n    true,\n    null\n  ],\n  \"b\" : \"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"\n}"));
}

TEST(JSONTextTest, WhatIsWrittenReadsBackEqual)
{
    const auto value = JSONValue::object({
        { QStringLiteral("nested"), JSONValue::object({ { QStringLiteral("x"), JSONValue::array({}) } }) },
        { QStringLiteral("unicode"), QString::fromUtf8("日本語 😀 \u2028") },
        { QStringLiteral("number"), -1234.5678 },
        { QStringLiteral("big"), 9.2e18 },
    });
    for (const bool pretty : { false, true })
        EXPECT_EQ(JSONText::read(JSONText::write(value, { .escapeSlashes = pretty, .pretty = pretty })), value);
}
