/*
 * Sends intro events to an IntroProgress value and checks the step, flags, picks and texts that
 * follow. Events go in through apply, whose bool result says whether the event was taken; a
 * refused event must leave the value equal to what it was before. Tests either set up a state
 * directly through the two helpers or begin at starting() and send the events in order, since
 * later steps depend on picks and sign-in results kept from earlier ones. The last test looks
 * apart from that at how a greeting is cut from a full name.
 */
#include "Core/Intro/GreetingName.h"
#include "Core/Intro/IntroProgress.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Kind = IntroEvent::Kind;

// Sets the step on a default value without walking there, so nothing has been picked on the way;
// the cases that need a missing source, style or colour rely on this.
IntroProgress at(IntroStep step)
{
    IntroProgress progress;
    progress.step = step;
    return progress;
}

// Sets the flag by hand, so the outcome of a sign-in can be tested without sending SignIn first.
IntroProgress signingIn(bool returning = false)
{
    IntroProgress progress = IntroProgress::starting(returning);
    progress.isSigningIn = true;
    return progress;
}

// Every event that a step does not take, or takes only under a condition that
// does not hold, leaves the whole value untouched.
TEST(IntroProgressTest, EventsThatDoNotApplyChangeNothing)
{
    // The stored failure is Expired while the event carries Failed, so an event wrongly taken
    // would show as a changed value.
    IntroProgress withFailure = IntroProgress::starting(false);
    withFailure.signInFailure = SignInFailure::Expired;
    // A returning card stays on Welcome after its sign-in, so hasSignedIn has to be what makes
    // another SignIn refused here.
    IntroProgress signedInReturning = IntroProgress::starting(true);
    signedInReturning.hasSignedIn = true;
    struct Case {
        const char* name;
        IntroProgress progress;
        IntroEvent event;
    };
    const Case cases[] = {
        { "no source yet", at(IntroStep::Survey), IntroEvent::of(Kind::SurveyDelayElapsed) },
        { "no style yet", at(IntroStep::Style), IntroEvent::of(Kind::ContinueFromStyle) },
        { "no colour yet", at(IntroStep::Colour), IntroEvent::of(Kind::ColourDelayElapsed) },
        { "failure while idle", withFailure, IntroEvent::signInFailed(SignInFailure::Failed) },
        { "cancel while idle", IntroProgress::starting(false), IntroEvent::of(Kind::SignInCancelled) },
        { "success while idle", IntroProgress::starting(false), IntroEvent::of(Kind::SignInSucceeded) },
        { "second sign-in", signingIn(), IntroEvent::of(Kind::SignIn) },
        { "already signed in while signing in", signingIn(), IntroEvent::of(Kind::AlreadySignedIn) },
        { "already signed in on a returning card", IntroProgress::starting(true), IntroEvent::of(Kind::AlreadySignedIn) },
        { "sign-in once a returning card signed in", signedInReturning, IntroEvent::of(Kind::SignIn) },
        { "back on welcome", at(IntroStep::Welcome), IntroEvent::of(Kind::Back) },
        { "back on birth", at(IntroStep::Birth), IntroEvent::of(Kind::Back) },
        { "back on hi", at(IntroStep::Hi), IntroEvent::of(Kind::Back) },
        { "back in flight", at(IntroStep::Flight), IntroEvent::of(Kind::Back) },
        { "home in flight", at(IntroStep::Flight), IntroEvent::of(Kind::GiveHome) },
        { "pick on the wrong step", at(IntroStep::Style), IntroEvent::pickSource(AttributionSource::Friend) },
        { "home before hi", at(IntroStep::Birth), IntroEvent::of(Kind::GiveHome) },
    };
    for (const Case& c : cases) {
        // The event goes to a copy, which leaves the case's own value as the state to compare
        // with.
        IntroProgress progress = c.progress;
        EXPECT_FALSE(progress.apply(c.event)) << c.name;
        EXPECT_EQ(progress, c.progress) << c.name;
    }
}

// The whole walk, with the picks kept by every step back.
TEST(IntroProgressTest, TheFullIntroWalksEveryStepAndBackKeepsThePicks)
{
    IntroProgress progress = IntroProgress::starting(false);
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::SignIn)));
    EXPECT_TRUE(progress.isSigningIn);
    EXPECT_EQ(progress.welcomeButtonTitle(), QStringLiteral("Signing in\u2026"));
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::SignInSucceeded)));
    EXPECT_EQ(progress.step, IntroStep::Survey);
    ASSERT_TRUE(progress.apply(IntroEvent::pickSource(AttributionSource::Reddit)));
    ASSERT_TRUE(progress.apply(IntroEvent::pickSource(AttributionSource::Reddit))); // a repeat still counts
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::Back)));
    EXPECT_EQ(progress.step, IntroStep::Welcome);
    EXPECT_EQ(progress.source, AttributionSource::Reddit);
    // The finished sign-in survives the step back, so the button offers to continue instead of
    // asking for Google again.
    EXPECT_EQ(progress.welcomeButtonTitle(), QStringLiteral("Continue"));
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::SignIn))); // straight on, no second sign-in
    EXPECT_EQ(progress.step, IntroStep::Survey);
    EXPECT_FALSE(progress.isSigningIn);
    // No source is picked after coming back; the delay is accepted because the earlier pick still
    // counts.
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::SurveyDelayElapsed)));
    ASSERT_TRUE(progress.apply(IntroEvent::pickStyle(BuddyStyle::PuffPals)));
    EXPECT_TRUE(progress.canContinueFromStyle());
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::ContinueFromStyle)));
    ASSERT_TRUE(progress.apply(IntroEvent::pickColour(QStringLiteral("#27C281"))));
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::ColourDelayElapsed)));
    EXPECT_EQ(progress.step, IntroStep::Birth);
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::BirthFinished)));
    // GiveHome is taken here because BirthFinished has moved the walk on; the same event is
    // refused on Birth and in Flight.
    ASSERT_TRUE(progress.apply(IntroEvent::of(Kind::GiveHome)));
    EXPECT_EQ(progress.step, IntroStep::Flight);
    EXPECT_EQ(progress.colorHex, QStringLiteral("#27C281"));
    EXPECT_EQ(progress.style, BuddyStyle::PuffPals);
}

TEST(IntroProgressTest, SignInOutcomesOnTheWelcomeStep)
{
    IntroProgress failed = signingIn();
    ASSERT_TRUE(failed.apply(IntroEvent::signInFailed(SignInFailure::ServerUnreachable)));
    EXPECT_EQ(failed.welcomeMessage(), QStringLiteral("Can\u2019t reach Velkin\u2019s server."));
    EXPECT_EQ(failed.welcomeButtonTitle(), QStringLiteral("Sign in with Google"));
    EXPECT_TRUE(failed.showsGoogleMark());
    // A retry clears the old failure as soon as it starts, not when it ends.
    ASSERT_TRUE(failed.apply(IntroEvent::of(Kind::SignIn)));
    EXPECT_EQ(failed.welcomeMessage(), std::nullopt);

    IntroProgress cancelled = signingIn();
    ASSERT_TRUE(cancelled.apply(IntroEvent::of(Kind::SignInCancelled)));
    // Compared with a whole fresh value: unlike a failure, a cancelled sign-in leaves neither a
    // message nor a busy flag.
    EXPECT_EQ(cancelled, IntroProgress::starting(false));

    IntroProgress returning = signingIn(true);
    ASSERT_TRUE(returning.apply(IntroEvent::of(Kind::SignInSucceeded)));
    // Success does not send a returning card to Survey. It stays on Welcome and goes on looking
    // busy, button title included.
    EXPECT_EQ(returning.step, IntroStep::Welcome);
    EXPECT_TRUE(returning.isWelcomeBusy());
    EXPECT_EQ(returning.welcomeButtonTitle(), QStringLiteral("Signing in\u2026"));
    EXPECT_EQ(returning.welcomeTitle(), QStringLiteral("Welcome back."));

    IntroProgress tokenHolder = IntroProgress::starting(false);
    // AlreadySignedIn takes a first-time card straight to Survey with no SignIn before it.
    ASSERT_TRUE(tokenHolder.apply(IntroEvent::of(Kind::AlreadySignedIn)));
    EXPECT_EQ(tokenHolder.step, IntroStep::Survey);
    EXPECT_TRUE(tokenHolder.hasSignedIn);
    EXPECT_EQ(tokenHolder.welcomeTitle(), QStringLiteral("Welcome to Velkin."));
}

// Welcome alone has the low card. Back shows on the three picking steps, which agrees with the
// steps where the first test sees the Back event refused.
TEST(IntroProgressTest, HeightAndBackFollowTheStep)
{
    struct Case {
        IntroStep step;
        double height;
        bool showsBack;
    };
    for (const Case& c : {
             Case { IntroStep::Welcome, 326, false },
             Case { IntroStep::Survey, 464, true },
             Case { IntroStep::Style, 464, true },
             Case { IntroStep::Colour, 464, true },
             Case { IntroStep::Birth, 464, false },
             Case { IntroStep::Hi, 464, false },
             Case { IntroStep::Flight, 464, false },
         }) {
        EXPECT_EQ(at(c.step).cardHeight(), c.height) << int(c.step);
        EXPECT_EQ(at(c.step).showsBack(), c.showsBack) << int(c.step);
    }
}

// Words end at any whitespace, not just a plain space: the em space U+2003 separates the second
// name. Leading whitespace is skipped, letter case is kept, and a null or blank name gives the
// greeting without a name.
TEST(IntroProgressTest, TheGreetingTakesTheFirstWordOfTheName)
{
    EXPECT_EQ(GreetingName::title(QStringLiteral("  Robin   Vale ")), QStringLiteral("Hi, Robin."));
    EXPECT_EQ(GreetingName::title(QStringLiteral("\t\nrobin\u2003vale")), QStringLiteral("Hi, robin."));
    EXPECT_EQ(GreetingName::title(QString()), QStringLiteral("Hi there."));
    EXPECT_EQ(GreetingName::title(QStringLiteral("   ")), QStringLiteral("Hi there."));
}

} // namespace
} // namespace velkin
