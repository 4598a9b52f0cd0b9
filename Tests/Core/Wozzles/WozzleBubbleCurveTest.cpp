#include "Core/Wozzles/WozzleBubbleCurve.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WozzleBubbleCurveTest, TypesHoldsAndFades)
{
    const QString text = QStringLiteral("abcdefghijklmnopqrst");
    const struct {
        double time;
        qsizetype shown;
        double opacity;
    } cases[] = {
        { 0, 1, 1 },
        { 0.0249, 1, 1 },
        { 0.025, 2, 1 },
        { 0.25, 11, 1 },
        { 0.5, 20, 1 },
        { 6.5, 20, 1 },
        { 6.65, 20, 0.5 },
        { 6.8, 20, 0 },
        { 9, 20, 0 },
    };
    for (const auto& c : cases) {
        const WozzleBubbleFrame frame = WozzleBubbleCurve::frame(c.time, text);
        EXPECT_EQ(frame.text, text.first(c.shown)) << c.time;
        EXPECT_NEAR(frame.opacity, c.opacity, 1e-9) << c.time;
    }
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::duration(text), 6.8);
    EXPECT_EQ(WozzleBubbleCurve::frame(-0.1, text), (WozzleBubbleFrame { QString(), 0 }));
    EXPECT_EQ(WozzleBubbleCurve::frame(1, QString()), (WozzleBubbleFrame { QString(), 0 }));
}

TEST(WozzleBubbleCurveTest, TypesWholeCharacters)
{
    const QString flags = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");
    EXPECT_EQ(WozzleBubbleCurve::frame(0.01, flags).text, flags.first(4));
    EXPECT_EQ(WozzleBubbleCurve::frame(0.03, flags).text, flags);
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::duration(flags), 2.0 / 40 + 6.3);
}

TEST(WozzleBubbleCurveTest, SitsBesideThePointerInsideTheWindow)
{
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::originX(100, 1000, 200), 114);
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::originX(900, 1000, 200), 686);
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::originX(100, 250, 200), 8);
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::originX(778, 1000, 200), 792);
    EXPECT_DOUBLE_EQ(WozzleBubbleCurve::originX(50, 100, 200), 8);
}

} // namespace
} // namespace velkin
