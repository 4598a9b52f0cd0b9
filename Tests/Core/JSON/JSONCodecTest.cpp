/*
 * Checks how typed members are read from a JSON object through JSONCodec::Fields, and how dates
 * and identifiers are written. Reads either return the converted value or throw a JSONError naming
 * the record and the member, and the tests turn that error into text to compare.
 */
#include "Core/JSON/JSONCodec.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

using velkin::JSONError;
using velkin::JSONValue;
namespace JSONCodec = velkin::JSONCodec;

namespace {

JSONValue sample()
{
    return JSONValue::object({
        { QStringLiteral("text"), "hello" },
        { QStringLiteral("nothing"), nullptr },
        { QStringLiteral("count"), 3 },
        { QStringLiteral("fraction"), 2.5 },
        { QStringLiteral("when"), "2025-03-07T14:05:09Z" },
        { QStringLiteral("id"), "e621e1f8-c36c-495a-93fc-0c247a3e6e5f" },
        { QStringLiteral("lines"), JSONValue::array({ "a", "b" }) },
        { QStringLiteral("mixed"), JSONValue::array({ "a", 1 }) },
    });
}

// Gives the error's message, or a null string when nothing was thrown, so a read that wrongly
// succeeds fails the comparison.
QString messageOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const JSONError& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(JSONCodecTest, ReadsMembersAndTreatsNullAsMissing)
{
    const JSONValue value = sample();
    const JSONCodec::Fields fields(value, QStringLiteral("sample"));
    EXPECT_EQ(fields.string(u"text"), QStringLiteral("hello"));
    EXPECT_EQ(fields.optionalString(u"nothing"), std::nullopt);
    EXPECT_EQ(fields.integer(u"count"), 3);
    // A null member counts as missing, so the fallback is returned.
    EXPECT_TRUE(fields.booleanOr(u"nothing", true));
    EXPECT_EQ(fields.date(u"when"), QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), QTimeZone::utc()));
    // The record spells the identifier in lower case; both spellings parse to the same QUuid.
    EXPECT_EQ(fields.uuid(u"id"), QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(fields.strings(u"lines"), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_TRUE(fields.stringsOrEmpty(u"nothing").isEmpty());
}

TEST(JSONCodecTest, ErrorsNameTheRecordAndTheMember)
{
    const JSONValue value = sample();
    const JSONCodec::Fields fields(value, QStringLiteral("sample"));
    EXPECT_EQ(messageOf([&] { fields.string(u"nothing"); }), QStringLiteral("The sample member \"nothing\" is missing."));
    EXPECT_EQ(messageOf([&] { fields.string(u"count"); }), QStringLiteral("The sample member \"count\" must be a string."));
    EXPECT_EQ(messageOf([&] { fields.integer(u"fraction"); }),
        QStringLiteral("The sample member \"fraction\" must be a whole number."));
    EXPECT_EQ(messageOf([&] { fields.strings(u"mixed"); }),
        QStringLiteral("The sample member \"mixed\" must hold only strings."));
    // For these two only the presence of an error is checked, not its wording.
    EXPECT_FALSE(messageOf([&] { fields.date(u"text"); }).isEmpty());
    EXPECT_FALSE(messageOf([&] { fields.uuid(u"text"); }).isEmpty());
    // The constructor itself refuses a value that is no object, before a member is asked for.
    EXPECT_EQ(messageOf([] { JSONCodec::Fields(JSONValue(1), QStringLiteral("sample")); }),
        QStringLiteral("A sample must be a JSON object."));
}

TEST(JSONCodecTest, WritesDatesAndIdentifiersInTheFileForms)
{
    const QDateTime when(QDate(2025, 3, 7), QTime(14, 5, 9, 750), QTimeZone::utc());
    // The 750 milliseconds are cut off, not rounded up to the next second. Identifiers come out in
    // upper case, without the braces QUuid adds by default.
    EXPECT_EQ(JSONCodec::date(when), JSONValue("2025-03-07T14:05:09Z"));
    EXPECT_EQ(JSONCodec::uuid(QUuid::fromString(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f")),
        JSONValue("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
}
