/*
 * Pins down how a JSONValue is read, compared and stored. The readers toInt, string, object and
 * member give nothing for a value of the wrong kind rather than throwing, though toInt also takes
 * decimal text. An Object behaves as a map sorted by name, and which value of a repeated name
 * survives depends on the way the members are handed over.
 */
#include "Core/JSON/JSONValue.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using velkin::JSONValue;

// Text may have spaces or tabs around it and one leading sign, but a line feed, a decimal point or
// an inner space makes it unreadable. Halves round away from zero, so 2.5 gives 3 and -2.5 gives
// -3. A value outside qint64 gives nothing instead of being clamped: 9223372036854775807 is read,
// one more is not.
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
    // An integer and a double of equal value are the same number. NaN differs even from itself,
    // and kinds are not converted, so 1 equals neither true nor "1".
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
    // member returns a pointer, so this has to be an ASSERT: the next line dereferences it.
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
    // An absent name gives the same null as asking a value that is no object.
    EXPECT_EQ(JSONValue::object({}).member(u"missing"), nullptr);
}

// Members are kept in QString's order (UTF-16 code units: a character beyond
// U+FFFF sorts before U+E000), which is the order files are written in,
// whatever order they were added in; small and large objects find each.
TEST(JSONValueTest, ObjectsKeepTheirMembersInQStringOrderAndFindEach)
{
    // These seven sort as the empty name, B, a, ab, U+00E9, U+1F600 (its first unit is 0xD83D),
    // U+E000.
    QStringList names { QString(), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("B"),
        QString(QChar(0xE000)), QString::fromUcs4(U"\U0001F600"), QStringLiteral("\u00e9") };
    // 7 and 30 share no factor, so this yields each of key0 to key29 once, out of order: key0,
    // key7, key14, key21, key28, key5 and so on.
    for (int i = 0; i < 30; ++i)
        names.append(QStringLiteral("key%1").arg((i * 7) % 30));
    for (const qsizetype count : { qsizetype(7), names.size() }) {
        SCOPED_TRACE(count);
        const QStringList added = names.mid(0, count);
        JSONValue::Object object;
        // Adding from the back makes insertion order differ from the list. The value is the name's
        // index, so the lookups below also show that sorting kept each value with its name.
        for (qsizetype i = added.size() - 1; i >= 0; --i)
            object[added[i]] = JSONValue(double(i));
        QStringList sorted = added;
        std::sort(sorted.begin(), sorted.end());
        QStringList order;
        for (const auto& [name, value] : object)
            order.append(name);
        EXPECT_EQ(order, sorted);
        for (qsizetype i = 0; i < added.size(); ++i) {
            ASSERT_TRUE(object.contains(added[i])) << added[i].toStdString();
            EXPECT_EQ(object.at(added[i]), JSONValue(double(i)));
        }
        // Near misses: a prefix of stored names, one number past the last, and a different case of
        // "a".
        for (const QString& missing : { QStringLiteral("key"), QStringLiteral("key30"), QStringLiteral("A") })
            EXPECT_EQ(object.find(missing), object.end()) << missing.toStdString();
    }
}

// A map's literal and its inserts keep the first value of a name; assigning,
// indexing and erasing work as on a map; the reader's form keeps the last.
TEST(JSONValueTest, ObjectMembersAreAddedReplacedAndErasedAsInAMap)
{
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    JSONValue::Object object { { b, 1 }, { a, 2 }, { b, 3 } };
    EXPECT_EQ(object, (JSONValue::Object { { a, 2 }, { b, 1 } }));
    EXPECT_FALSE(object.insert({ a, 4 }).second);
    EXPECT_FALSE(object.emplace(a, 4).second);
    EXPECT_EQ(object.at(a), JSONValue(2));
    // false means that no member was added; unlike insert and emplace above, the value is still
    // replaced.
    EXPECT_FALSE(object.insert_or_assign(a, 5).second);
    EXPECT_EQ(object.at(a), JSONValue(5));
    // Indexing an absent name adds it with a null value, which is why the size is then 3.
    EXPECT_TRUE(object[QStringLiteral("c")].isNull());
    EXPECT_EQ(object.size(), 3u);
    EXPECT_EQ(object.erase(b), 1u);
    EXPECT_EQ(object.erase(b), 0u);
    EXPECT_THROW(object.at(b), std::out_of_range);
    EXPECT_EQ(JSONValue::Object::fromMembers({ { b, 1 }, { a, 2 }, { b, 3 }, { a, 4 } }),
        (JSONValue::Object { { a, 4 }, { b, 3 } }));
}
