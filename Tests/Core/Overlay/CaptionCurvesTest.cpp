/*
 * Checks three caption animations, each a pure function from elapsed seconds and text to a frame
 * that can be drawn. The greeting types by letter after the companion fades in, the streamed
 * caption adds whole words and drifts as it fades, and the quip types on one clock and fades on
 * another. Each has a reduced-motion form that skips the build-up.
 */
#include "Core/Overlay/GreetingCurve.h"
#include "Core/Overlay/QuipCurve.h"
#include "Core/Overlay/StreamedCaptionCurve.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(GreetingCurveTest, FadesTheCompanionInThenTypesHoldsAndFadesTheCaption)
{
    const QString text = QStringLiteral("Hello");
    // Typing ends at 4 x 0.03 + 1.07 = 1.19 s, the hold at 3.19 s.
    const struct {
        // At 1.135 s typing has run 0.065 s, which is two whole steps of 0.03 s; with the letter
        // shown at once that makes "Hel". At 3.39 s the fade is 0.2 s old, half of its 0.4 s.
        double time;
        GreetingFrame frame;
    } cases[] = {
        { 0, { 0, QString(), 1 } },
        { 0.3, { 0.5, QString(), 1 } },
        { 1.06, { 1, QString(), 1 } },
        { 1.07, { 1, QStringLiteral("H"), 1 } },
        { 1.135, { 1, QStringLiteral("Hel"), 1 } },
        { 2, { 1, text, 1 } },
        { 3.19, { 1, text, 1 } },
        { 3.39, { 1, text, 0.5 } },
        { 4, { 1, text, 0 } },
    };
    for (const auto& c : cases) {
        const GreetingFrame frame = GreetingCurve::frame(c.time, text, false);
        EXPECT_DOUBLE_EQ(frame.buddyOpacity, c.frame.buddyOpacity) << c.time;
        EXPECT_EQ(frame.caption, c.frame.caption) << c.time;
        EXPECT_NEAR(frame.captionOpacity, c.frame.captionOpacity, 1e-9) << c.time;
    }
    EXPECT_NEAR(GreetingCurve::duration(text, false), 3.59, 1e-9);
    // An empty text has no typing steps but keeps the lead-in, hold and fade: 1.07 + 2 + 0.4 =
    // 3.47 s.
    EXPECT_NEAR(GreetingCurve::duration(QString(), false), 3.47, 1e-9);
}

TEST(GreetingCurveTest, WithReducedMotionShowsTheWholeCaptionAtOnce)
{
    const QString text = QStringLiteral("Hello");
    EXPECT_EQ(GreetingCurve::frame(0, text, true), (GreetingFrame { 1, text, 1 }));
    // Before time zero the caption is empty, even though reduced motion shows the text whole from
    // zero on.
    EXPECT_EQ(GreetingCurve::frame(-0.1, text, true).caption, QString());
    EXPECT_NEAR(GreetingCurve::frame(2.2, text, true).captionOpacity, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(GreetingCurve::duration(text, true), 2.4);
}

TEST(StreamedCaptionCurveTest, BuildsUpWordByWordThenFadesWhileDrifting)
{
    // The leading, doubled and trailing spaces must not count as words.
    const QString text = QStringLiteral("  one two  three ");
    // Three words: the hold ends at 2 x 0.15 + 0.15 + 3 = 3.45 s.
    const StreamedCaptionFrame start = StreamedCaptionCurve::frame(0, text, false);
    EXPECT_EQ(start.words, QStringList { QStringLiteral("one") });
    EXPECT_EQ(start.wordOpacities, QList<double> { 1 });
    EXPECT_DOUBLE_EQ(start.opacity, 0);

    // The second word starts at 0.15 s and fades in over 0.15 s, so at 0.225 s it is half visible.
    const StreamedCaptionFrame typing = StreamedCaptionCurve::frame(0.225, text, false);
    EXPECT_EQ(typing.words, (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
    // Stops here on a short list, since the next line indexes into it.
    ASSERT_EQ(typing.wordOpacities.size(), 2);
    EXPECT_NEAR(typing.wordOpacities[1], 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(typing.opacity, 1);

    // 0.15 s into a fade of 0.3 s: the opacity falls evenly to 0.5, while the drift eases out, 1 -
    // 0.5 cubed = 0.875.
    const StreamedCaptionFrame fading = StreamedCaptionCurve::frame(3.6, text, false);
    EXPECT_EQ(fading.words.size(), 3);
    EXPECT_NEAR(fading.opacity, 0.5, 1e-9);
    EXPECT_NEAR(fading.drift, 0.875, 1e-9);
    EXPECT_NEAR(StreamedCaptionCurve::duration(text, false), 3.75, 1e-9);

    const StreamedCaptionFrame reduced = StreamedCaptionCurve::frame(0, text, true);
    EXPECT_EQ(reduced.words.size(), 3);
    EXPECT_EQ(reduced.wordOpacities, (QList<double> { 1, 1, 1 }));
    EXPECT_DOUBLE_EQ(reduced.opacity, 1);
    EXPECT_NEAR(StreamedCaptionCurve::frame(3.15, text, true).opacity, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(StreamedCaptionCurve::frame(3.15, text, true).drift, 0);
}

TEST(StreamedCaptionCurveTest, NoWordsOrANegativeTimeShowNothing)
{
    EXPECT_EQ(StreamedCaptionCurve::frame(1, QStringLiteral("   "), false), StreamedCaptionFrame {});
    EXPECT_EQ(StreamedCaptionCurve::frame(-0.1, QStringLiteral("one"), true), StreamedCaptionFrame {});
}

TEST(QuipCurveTest, TypesThenFadesWhenAsked)
{
    const QString text = QStringLiteral("classic");
    const struct {
        double typing;
        // Empty until the quip is told to go; then it holds the seconds since that moment,
        // independent of the typing time. With reduced motion a fade of 0 s is already over.
        std::optional<double> fading;
        bool reduce;
        QuipFrame frame;
    } cases[] = {
        { -0.01, std::nullopt, false, { QString(), 1 } },
        { 0, std::nullopt, false, { QStringLiteral("c"), 1 } },
        { 0.075, std::nullopt, false, { QStringLiteral("cla"), 1 } },
        { 5, 0.15, false, { text, 0.5 } },
        { 5, 1, false, { text, 0 } },
        { 0, std::nullopt, true, { text, 1 } },
        { 0, 0, true, { text, 0 } },
    };
    for (const auto& c : cases) {
        const QuipFrame frame = QuipCurve::frame(c.typing, c.fading, text, c.reduce);
        EXPECT_EQ(frame.caption, c.frame.caption) << c.typing;
        EXPECT_NEAR(frame.opacity, c.frame.opacity, 1e-9) << c.typing;
    }
}

} // namespace
} // namespace velkin
