/*
 * Pins down how hex text becomes a colour, which text falls back to the default blue, and how a
 * colour is lightened. Parsing strips "#" signs at both ends and reads the rest as one hexadecimal
 * integer whose low 24 bits are the colour, so length does not matter but range and stray
 * characters do.
 */
#include "Core/HomeLayout/RGBColor.h"

#include "Core/Support/DesignTokens.h"

#include <gtest/gtest.h>

namespace velkin {

// Prints components on the 0-255 scale, so a failure can be compared with the hex text.
static void PrintTo(const RGBColor& color, std::ostream* out)
{
    *out << "rgb(" << color.red * 255 << ", " << color.green * 255 << ", " << color.blue * 255 << ')';
}

namespace {

using namespace Qt::StringLiterals;

TEST(RGBColorTest, ReadsHexTextByTheIntegerRules)
{
    // Expected values come from fromRGB, which takes the integer directly and so bypasses the text
    // parser under test.
    const RGBColor blue = RGBColor::fromRGB(0x3380FF);
    const struct {
        QString text;
        RGBColor color;
    } cases[] = {
        { u"#3380FF"_s, blue },
        { u"3380FF"_s, blue },
        { u"3380ff"_s, blue },
        { u"##3380FF#"_s, blue },
        { u"#e8b64a"_s, RGBColor::fromRGB(0xE8B64A) },
        // Three digits are a number, not a short form.
        { u"#FFF"_s, { 0, 0x0F / 255.0, 1 } },
        // An alpha byte in front is ignored; the colour stays opaque.
        { u"#80FF0000"_s, { 1, 0, 0 } },
        { u"#FFFFFFFF"_s, { 1, 1, 1 } },
        { u"+FF"_s, { 0, 0, 1 } },
        { u"-0"_s, { 0, 0, 0 } },
        { u"-000"_s, { 0, 0, 0 } },
        { u"00000000000221989"_s, RGBColor::fromRGB(0x221989) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RGBColor::fromHexOrBlue(c.text), c.color) << c.text.toStdString();
}

TEST(RGBColorTest, UnreadableTextGivesTheDefaultBlue)
{
    const RGBColor fallback = RGBColor::fromRGB(0x3380FF);
    for (const QString& text : { QString(), u"#"_s, u"##"_s, u"#GG0000"_s, u"0x3380FF"_s, u" #3380FF"_s, u"#3380FF "_s,
             u"#33 80FF"_s, u"#33#80FF"_s, u"1FFFFFFFF"_s, u"-1"_s, u"+"_s, u"-"_s, u"+-1"_s, u"--0"_s, u"#\uFF10"_s }) {
        EXPECT_EQ(RGBColor::fromHexOrBlue(text), fallback) << text.toStdString();
    }
    // Ties the design token to the parser's fallback: changing one without the other fails here.
    EXPECT_EQ(RGBColor::fromHexOrBlue(QStringView(DesignTokens::buddyBlueHex)), fallback);
}

TEST(RGBColorTest, MixingWithWhiteMovesEachComponentTowardsOne)
{
    // Each component c becomes c + (1 - c) * 0.35; for red, 245 / 255 = 0.9608 gives 0.9745.
    const RGBColor mixed = RGBColor::fromHexOrBlue(u"#F57970").mixedWithWhite(0.35);
    EXPECT_NEAR(mixed.red, 0.9745, 1e-4);
    EXPECT_NEAR(mixed.green, 0.6584, 1e-4);
    EXPECT_NEAR(mixed.blue, 0.6355, 1e-4);
    EXPECT_EQ(RGBColor::fromRGB(0x123456).mixedWithWhite(0), RGBColor::fromRGB(0x123456));
    EXPECT_EQ(RGBColor::fromRGB(0x123456).mixedWithWhite(1), RGBColor::fromRGB(0xFFFFFF));
}

} // namespace
} // namespace velkin
