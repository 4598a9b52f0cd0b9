/*
 * Samples the text box's opening and closing curves at fixed times and compares size, opacity and
 * whether the content shows. Both curves depend only on the elapsed seconds, so the rows can be
 * read as a timeline. Opening grows from 60 x 8 to 400 x 90 at full opacity, while closing ends at
 * 240 x 8, fully transparent.
 */
#include "Core/Notch/TextBoxCurve.h"

#include "Core/HomeLayout/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {

void PrintTo(const TextBoxFrame& frame, std::ostream* out)
{
    *out << frame.size.width() << " x " << frame.size.height() << " at " << frame.opacity
         << (frame.showsContent ? " with content" : " without content");
}

namespace {

// Sizes to a tenth of a point, which is what the examples give.
bool near(const TextBoxFrame& frame, const TextBoxFrame& expected)
{
    return std::abs(frame.size.width() - expected.size.width()) < 0.1
        && std::abs(frame.size.height() - expected.size.height()) < 0.1
        && std::abs(frame.opacity - expected.opacity) < 1e-9 && frame.showsContent == expected.showsContent;
}

TEST(TextBoxCurveTest, OpeningGrowsOutOfTheNotchAndShowsTheContentOnceWideEnough)
{
    struct Case {
        double elapsed;
        TextBoxFrame frame;
    };
    // The rows at 0.0699 and 0.07 s pin the moment the content appears: 0.07 itself already shows
    // it, well before the box reaches its full size.
    for (const Case& c : {
             Case { -1, { { 60, 8 }, 1, false } },
             Case { 0, { { 60, 8 }, 1, false } },
             Case { 0.017, { { 120, 20 }, 1, false } },
             Case { 0.03, { { 221.06, 51.10 }, 1, false } },
             Case { 0.0699, { { 386.58, 85.01 }, 1, false } },
             Case { 0.07, { { 386.74, 85.04 }, 1, true } },
             Case { 0.25, { { 400, 90 }, 1, true } },
             Case { 3, { { 400, 90 }, 1, true } },
         }) {
        const TextBoxFrame frame = TextBoxCurve::openFrame(c.elapsed, false);
        EXPECT_TRUE(near(frame, c.frame)) << c.elapsed << " s: " << ::testing::PrintToString(frame);
    }
    // With true as the second argument there is no growth: the final frame is there at 0 s,
    // content included.
    EXPECT_EQ(TextBoxCurve::openFrame(0, true), (TextBoxFrame { { 400, 90 }, 1, true }));
}

TEST(TextBoxCurveTest, ClosingHidesTheContentAtOnceThenShrinksAndFades)
{
    struct Case {
        double elapsed;
        TextBoxFrame frame;
    };
    // The content goes at 0, but the box holds its size until 0.08 s and then shrinks until 0.17.
    // Halfway, at 0.125, the width is (400 + 240) / 2 = 320, the height (90 + 8) / 2 = 49 and the
    // opacity 0.5.
    for (const Case& c : {
             Case { -0.01, { { 400, 90 }, 1, true } },
             Case { 0, { { 400, 90 }, 1, false } },
             Case { 0.08, { { 400, 90 }, 1, false } },
             Case { 0.125, { { 320, 49 }, 0.5, false } },
             Case { 0.17, { { 240, 8 }, 0, false } },
             Case { 1, { { 240, 8 }, 0, false } },
         }) {
        const TextBoxFrame frame = TextBoxCurve::closeFrame(c.elapsed);
        EXPECT_TRUE(near(frame, c.frame)) << c.elapsed << " s: " << ::testing::PrintToString(frame);
    }
}

} // namespace
} // namespace velkin
