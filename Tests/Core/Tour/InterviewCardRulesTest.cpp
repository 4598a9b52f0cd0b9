#include "Core/Tour/BubbleCurve.h"
#include "Core/Tour/BubbleStack.h"
#include "Core/Tour/InterviewStatuses.h"
#include "Core/Tour/InterviewTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

using S = InterviewStatus;
using Icon = InterviewStatuses::Icon;

TEST(InterviewStatusesTest, LabelsIconsAndClicks)
{
    struct Case {
        InterviewStatus status;
        const char* label;
        Icon icon;
        bool answers, clicks;
        double peek;
    };
    const Case cases[] = {
        { { S::GettingReady {} }, "Velkin is getting ready...", Icon::Dots, false, false, 0 },
        { { S::Speaking {} }, "Velkin is speaking...", Icon::Bars, false, false, -5 },
        { { S::AnswerPrompt {} }, "Hold Control + Alt to answer", Icon::Mic, true, true, 0 },
        { { S::Listening { false } }, "Listening... release to send", Icon::Bars, false, false, -10 },
        { { S::Listening { true } }, "Listening... click to send", Icon::Bars, false, true, -10 },
        { { S::Thinking {} }, "Thinking...", Icon::Dots, false, false, 0 },
        { { S::WrappingUp {} }, "Got it...", Icon::Dots, false, false, 0 },
        { { S::Done {} }, "Got it...", Icon::Check, false, false, 4 },
    };
    const ShortcutBinding talk = ShortcutBinding::standard(ShortcutAction::PushToTalk);
    for (const Case& c : cases) {
        EXPECT_EQ(InterviewStatuses::label(c.status, talk), QString::fromUtf8(c.label));
        EXPECT_EQ(InterviewStatuses::icon(c.status), c.icon) << c.label;
        EXPECT_EQ(InterviewStatuses::acceptsAnswer(c.status), c.answers) << c.label;
        EXPECT_EQ(InterviewStatuses::respondsToClick(c.status), c.clicks) << c.label;
        EXPECT_EQ(InterviewTiming::peekOffset(c.status), c.peek) << c.label;
    }
    // The prompt follows the user's own talk keys, never a fixed pair.
    EXPECT_EQ(InterviewStatuses::label({ S::AnswerPrompt {} },
                  ShortcutBinding { ShortcutBinding::Hold { Modifier::Control | Modifier::Shift } }),
        u"Hold Control + Shift to answer");
}

TEST(InterviewTimingTest, ReadingBlinksAndMouth)
{
    EXPECT_DOUBLE_EQ(InterviewTiming::readingTime(QString()), 1.2);
    EXPECT_DOUBLE_EQ(InterviewTiming::readingTime(QString(10, QLatin1Char('a'))), 1.2);
    EXPECT_DOUBLE_EQ(InterviewTiming::readingTime(QString(40, QLatin1Char('a'))), 2.2);
    // Forty faces: each one character for the reader, two code units.
    QString faces;
    for (int i = 0; i < 40; ++i)
        faces += QStringLiteral("\U0001F600");
    EXPECT_DOUBLE_EQ(InterviewTiming::readingTime(faces), 2.2);

    const std::pair<double, double> blinks[] = {
        { 0, 0 }, { 4.0, 0 }, { 4.4, 0 }, { 9.0, 0 }, { -1, 0 }, { std::nan(""), 0 },
    };
    for (const auto& [time, closure] : blinks)
        EXPECT_EQ(InterviewTiming::blinkClosure(time), closure) << time;
    EXPECT_NEAR(InterviewTiming::blinkClosure(4.21), 1, 1e-6);
    EXPECT_NEAR(InterviewTiming::blinkClosure(31.21), 1, 1e-6);
    EXPECT_NEAR(InterviewTiming::blinkClosure(9.355), 0.5, 1e-6);

    const std::pair<double, int> mouths[] = { { 0.1, 0 }, { 0.15, 1 }, { 0.3, 2 }, { 0.43, 0 }, { -2, 0 },
        { INFINITY, 0 } };
    for (const auto& [time, shape] : mouths)
        EXPECT_EQ(InterviewTiming::mouthShape(time), shape) << time;
}

TEST(BubbleStackTest, OlderBubblesHideOnceOneIsAboveTheCap)
{
    using Slot = BubbleSlot;
    EXPECT_EQ(BubbleStack::layout({ 30, 30 }), (QList<Slot> { { 308, 30, true, false }, { 344, 30, true, true } }));
    EXPECT_EQ(BubbleStack::layout({ 30, 100, 100, 30 }),
        (QList<Slot> { { 96, 30, false, false }, { 132, 100, false, false }, { 238, 100, true, false },
            { 344, 30, true, true } }))
        << "nothing older than a hidden bubble shows, even where it would fit";
    EXPECT_EQ(BubbleStack::layout({ 300 }), (QList<Slot> { { 74, 300, true, true } }));
    EXPECT_TRUE(BubbleStack::layout({}).isEmpty());
    EXPECT_EQ(BubbleStack::height(1), 30);
    EXPECT_EQ(BubbleStack::height(0), 30);
    EXPECT_EQ(BubbleStack::height(3), 62);
}

TEST(BubbleCurveTest, EntryAndClearing)
{
    EXPECT_EQ(BubbleCurve::entry(0, false), (BubbleLook { 0.5, 0, 1, 0 }));
    EXPECT_EQ(BubbleCurve::entry(0.2, false), (BubbleLook { 1, 1, 1, 0 }));
    EXPECT_EQ(BubbleCurve::entry(-1, false), (BubbleLook { 0.5, 0, 1, 0 }));
    EXPECT_EQ(BubbleCurve::entry(0.1, true), (BubbleLook { 1, 1, 0.5, 0 }));
    EXPECT_EQ(BubbleCurve::clear(0.125, false), (BubbleLook { 1 - 0.15 * 0.25, 1, 0.75, 1 }));
    EXPECT_EQ(BubbleCurve::clear(0.5, false).opacity, 0);
    EXPECT_EQ(BubbleCurve::clear(0.25, true).scale, 1);
}

} // namespace
} // namespace velkin
