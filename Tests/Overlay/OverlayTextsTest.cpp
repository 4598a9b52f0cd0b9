/*
 * Checks how long the companion's bubbles, captions, greetings and quips last on a clock moved by
 * hand, and what survives when two of them overlap. Most lifetimes are pinned by looking just
 * before a text goes and again at the moment it does. A start time in the state marks a caption,
 * greeting, quip or agent's bubble as showing, and losing it ends that text.
 */
#include "OverlayControllerFixture.h"

using namespace std::chrono_literals;

namespace velkin {
namespace {

using OverlayTextsTest = OverlayControllerFixture;

TEST_F(OverlayTextsTest, ATextBubbleLastsSixSecondsFromTheCallThatPutItThere)
{
    const struct {
        QString second;
        // After the second call, when the bubble goes.
        std::chrono::milliseconds clearedAfter;
    } cases[] = {
        { QStringLiteral("another"), 6s },
        // The same text again: the first call's clear still matches it.
        { QStringLiteral("hello"), 4s },
    };
    // The first call's clear is due at 6 s. Another text put there at 2 s does not match it and
    // goes at 8 s, 6 s after its own call; the same text goes at 6 s, 4 s after the second call.
    for (const auto& c : cases) {
        make();
        controller->showTextBubble(QStringLiteral("hello"));
        pass(2s);
        controller->showTextBubble(c.second);
        EXPECT_EQ(state().textBubble(), c.second);
        pass(c.clearedAfter - 1ms);
        EXPECT_EQ(state().textBubble(), c.second) << c.second.toStdString();
        pass(1ms);
        EXPECT_EQ(state().textBubble(), std::nullopt) << c.second.toStdString();
    }
}

TEST_F(OverlayTextsTest, AnAgentsBubbleLastsWhileItTypesHoldsAndFadesAndGivesWayToTalking)
{
    make();
    for (const int length : { 40, 80 }) {
        controller->streamBubble(QString(length, QLatin1Char('a')));
        // 25 ms per character plus 6300 ms: 40 characters last 7300 ms and 80 last 8300 ms.
        const auto lifetime = std::chrono::milliseconds(length * 25 + 6300);
        pass(lifetime - 1ms);
        EXPECT_TRUE(state().streamBubbleStart()) << length;
        pass(1ms);
        EXPECT_FALSE(state().streamBubbleStart()) << length;
    }

    controller->showTextBubble(QStringLiteral("notice"));
    controller->streamBubble(QStringLiteral("news"));
    EXPECT_EQ(state().textBubble(), QStringLiteral("notice"));
    controller->setMode(BuddyMode::thinking());
    EXPECT_TRUE(state().streamBubbleStart());
    controller->setMode(BuddyMode::listening());
    EXPECT_FALSE(state().streamBubbleStart());
    // Only the start is cleared; the text stays behind, so it does not tell whether the bubble is
    // showing.
    EXPECT_EQ(state().streamBubbleText(), QStringLiteral("news"));
}

TEST_F(OverlayTextsTest, ACaptionLastsItsCurveWithTheMotionPreferenceOfItsCall)
{
    make();
    desktop.reduceMotion = true;
    controller->caption(QStringLiteral("one two three"));
    EXPECT_TRUE(state().captionReduceMotion());
    pass(3299ms);
    EXPECT_TRUE(state().captionStart());
    pass(1ms);
    EXPECT_FALSE(state().captionStart());
}

TEST_F(OverlayTextsTest, AGreetingFadesAHiddenCompanionInAndTheLastOneHidesItAgain)
{
    // Set before make(), so the companion is hidden when the first greeting comes.
    settings.setDockCursor(true);
    make();
    controller->greet(QStringLiteral("Hi"));
    EXPECT_TRUE(state().greetingFadesIn());
    EXPECT_TRUE(state().isVisible());
    EXPECT_EQ(state().visibilityFadeStart(), std::nullopt);

    // The second greeting starts 1 s later; "Hi" lasts 0.03 + 1.07 + 2.4 s.
    pass(1s);
    controller->greet(QStringLiteral("Hi"));
    EXPECT_FALSE(state().greetingFadesIn());
    // This is 3.5 s after the first greeting, when its end is due; that end must neither stop the
    // second greeting nor hide the companion. The second ends at 4.5 s.
    pass(2500ms);
    EXPECT_TRUE(state().isVisible());
    EXPECT_TRUE(state().greetingStart());
    pass(1s);
    EXPECT_FALSE(state().greetingStart());
    EXPECT_FALSE(state().isVisible());
    EXPECT_EQ(state().visibilityFadeStart(), clock.now());
}

TEST_F(OverlayTextsTest, AGreetingLeavesAVisibleCompanionShownWithoutTheDockCursor)
{
    make();
    controller->greet(QStringLiteral("Hello there"));
    EXPECT_FALSE(state().greetingFadesIn());
    pass(10s);
    EXPECT_FALSE(state().greetingStart());
    EXPECT_TRUE(state().isVisible());
}

TEST_F(OverlayTextsTest, AQuipFadesOnRequestAndANewerQuipOutlivesTheOlderFade)
{
    installed();
    controller->fadeQuip();
    EXPECT_FALSE(state().quipFadeStart());

    finish(controller->flyToAndQuip(onLeft({ 500, 500 }), left, QStringLiteral("first")));
    EXPECT_EQ(state().quipText(), QStringLiteral("first"));
    EXPECT_TRUE(state().quipStart());
    controller->fadeQuip();
    EXPECT_EQ(state().quipFadeStart(), clock.now());

    // The same spot again: no flight, so the new quip starts at once.
    pass(100ms);
    runAsync(controller->flyToAndQuip(onLeft({ 500, 500 }), left, QStringLiteral("second")));
    EXPECT_EQ(state().quipStart(), clock.now());
    EXPECT_FALSE(state().quipFadeStart());
    // This is 400 ms after the first fade began, beyond its 300 ms; its end must not take the
    // second quip away.
    pass(300ms);
    EXPECT_EQ(state().quipText(), QStringLiteral("second"));
    EXPECT_TRUE(state().quipStart());

    controller->fadeQuip();
    pass(300ms);
    EXPECT_FALSE(state().quipStart());
    EXPECT_FALSE(state().quipFadeStart());
}

} // namespace
} // namespace velkin
