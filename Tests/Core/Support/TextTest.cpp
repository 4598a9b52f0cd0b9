#include "Core/Support/Text.h"

#include <gtest/gtest.h>

namespace Text = velkin::Text;

TEST(TextTest, TheTwoTrimsDifferOnLineBreaks)
{
    const QString text = QStringLiteral("\n\t\u00A0 word \u2003\n");
    EXPECT_EQ(Text::trimmedWhitespace(text), QStringLiteral("\n\t\u00A0 word \u2003\n"));
    EXPECT_EQ(Text::trimmedWhitespaceAndNewlines(text), QStringLiteral("word"));
    EXPECT_EQ(Text::trimmedWhitespace(u" \t a b \t"), QStringLiteral("a b"));
    EXPECT_EQ(Text::trimmedWhitespace(u"   "), QString());
}

TEST(TextTest, ControlCharactersAreTheC0AndC1RangesAndDelete)
{
    for (const char16_t control : { u'\0', u'\t', u'\n', u'\x1F', u'\x7F', u'\x9F' })
        EXPECT_TRUE(Text::containsControlCharacter(QStringLiteral("name") + QChar(control))) << int(control);
    EXPECT_FALSE(Text::containsControlCharacter(u"a name \u00A0\u200B\u2028 \u00E9"));
}

TEST(TextTest, CollapsedJoinsWordsWithSingleSpaces)
{
    EXPECT_EQ(Text::collapsed(u"  one\n\n two\tthree  "), QStringLiteral("one two three"));
    EXPECT_EQ(Text::collapsed(u" \n "), QString());
}

TEST(TextTest, CharacterCountsAreGraphemeClusters)
{
    const QString family = QString::fromUtf8("👩‍👩‍👧e\u0301x");
    EXPECT_EQ(Text::characterCount(family), 3);
    EXPECT_EQ(Text::prefixCharacters(family, 2), QString::fromUtf8("👩‍👩‍👧e\u0301"));
    EXPECT_EQ(Text::prefixCharacters(family, 10), family);
    EXPECT_EQ(Text::prefixCharacters(family, 0), QString());
}

TEST(TextTest, Utf16PrefixNeverSplitsASurrogatePair)
{
    const QString text = QString::fromUtf8("ab😀");
    EXPECT_EQ(Text::prefixUtf16(text, 3), QStringLiteral("ab"));
    EXPECT_EQ(Text::prefixUtf16(text, 4), text);
    EXPECT_EQ(Text::prefixUtf16(text, 1), QStringLiteral("a"));
}

TEST(TextTest, Utf8DecodingKeepsEveryLeadingByteOrderMark)
{
    const QString mark(QChar(0xFEFF));
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        { "\xEF\xBB\xBFhi", mark + u"hi"_qs },
        { "\xEF\xBB\xBF\xEF\xBB\xBF", mark + mark },
        { "a\xEF\xBB\xBF", u"a"_qs + mark },
        { "", QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::fromUtf8(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(Text::fromStrictUtf8(c.bytes), c.text) << c.bytes.toHex().constData();
        QStringDecoder decoder = Text::utf8Decoder();
        QString pieces;
        for (const char byte : c.bytes)
            pieces += decoder.decode(QByteArrayView(&byte, 1));
        EXPECT_EQ(pieces, c.text) << c.bytes.toHex().constData();
    }
}

TEST(TextTest, OnlyTheStrictDecodeRefusesInvalidUtf8)
{
    EXPECT_EQ(Text::fromStrictUtf8("a\xFF"), std::nullopt);
    EXPECT_EQ(Text::fromUtf8("a\xFF"), u"a\uFFFD"_qs);
}
