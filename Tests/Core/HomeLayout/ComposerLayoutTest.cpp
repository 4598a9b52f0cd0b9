/*
 * Checks the composer's layout arithmetic with plain numbers and strings, with no widget involved.
 */
#include "Core/HomeLayout/ComposerLayout.h"

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

TEST(ComposerLayoutTest, TheTypePillShowsTheFirstLineThatIsNotEmpty)
{
    // The first non-empty line is chosen before trimming. A line of only blanks is therefore
    // chosen, trims to nothing and gives no text, rather than passing the turn to "later".
    const struct {
        QString draft;
        std::optional<QString> line;
    } cases[] = {
        { u""_s, std::nullopt },
        { u"\n\n  Buy milk \nlater"_s, u"Buy milk"_s },
        { u"\t \nlater"_s, std::nullopt },
        { u"one"_s, u"one"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposerLayout::draftLine(c.draft), c.line) << c.draft.toStdString();
}

TEST(ComposerLayoutTest, TheMorphGrowsFromTheTypePillIntoTheFieldBox)
{
    const double w = 1000;
    // Halfway, x is (311 + 70) / 2 = 190.5 and the width (147 + 887) / 2 = 517, while the height
    // swells from 48 to 124 and returns to 48.
    EXPECT_EQ(ComposerLayout::morphBox(0, w), QRectF(311, 76, 147, 48));
    const QRectF half = ComposerLayout::morphBox(0.5, w);
    EXPECT_DOUBLE_EQ(half.height(), 124);
    EXPECT_DOUBLE_EQ(half.width(), (w + 34) / 2);
    EXPECT_DOUBLE_EQ(half.x(), 190.5);
    const QRectF end = ComposerLayout::morphBox(1, w);
    EXPECT_DOUBLE_EQ(end.x(), 70);
    EXPECT_DOUBLE_EQ(end.width(), w - 113);
    EXPECT_NEAR(end.height(), 48, 1e-9);
}

TEST(ComposerLayoutTest, TheFieldTakesOneToFiveLines)
{
    // The argument is a text height: 0 still counts as one line, and 7 * 17 is capped at five.
    EXPECT_EQ(ComposerLayout::fieldLines(0), 1);
    EXPECT_EQ(ComposerLayout::fieldLines(17), 1);
    EXPECT_EQ(ComposerLayout::fieldLines(19), 2);
    EXPECT_EQ(ComposerLayout::fieldLines(7 * 17), 5);
}

} // namespace
} // namespace velkin
