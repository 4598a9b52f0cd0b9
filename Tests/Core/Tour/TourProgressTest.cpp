/*
 * Checks the tour's state machine and the status line shown beside it. Events go through apply,
 * which changes the progress in place and returns whether the event was taken; a refused event
 * must leave the whole value as it was. The current step, the set of done steps and the last
 * turn's failure together decide which buttons and inputs are on. The status line is worked out
 * separately, from the step, the companion's activity and the done and failed flags.
 */
#include "Core/Tour/TourProgress.h"
#include "Core/Tour/TourStatus.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Kind = TourEvent::Kind;

// Puts the progress straight on a step without the events that would lead there. The other fields
// keep their defaults, so all seven steps are offered and a step counts as done only if it is
// passed in.
TourProgress at(TourStep step, QSet<TourStep> done = {})
{
    TourProgress progress;
    progress.step = step;
    progress.done = std::move(done);
    return progress;
}

TEST(TourProgressTest, StartsOnTheFirstOfferedStepAndAlwaysOffersTheFinale)
{
    const TourProgress full;
    EXPECT_EQ(full.step, TourStep::MicTest);
    EXPECT_EQ(full.available.size(), 7);

    // An explicitly empty set is not the same as the default, which offers everything. The finale
    // is added so that there is still a step to stand on, and with nothing before it there is no
    // way back.
    const TourProgress empty(QSet<TourStep> {});
    EXPECT_EQ(empty.available, QSet { TourStep::Finale });
    EXPECT_EQ(empty.step, TourStep::Finale);
    EXPECT_FALSE(empty.showsBack());
    EXPECT_FALSE(empty.showsSkip());
    EXPECT_FALSE(empty.showsContinue());
    TourProgress finishing = empty;
    EXPECT_TRUE(finishing.apply(TourEvent::of(Kind::ShowMeClicked)));
    EXPECT_TRUE(finishing.isFinished);
}

TEST(TourProgressTest, TheShortTourWalksByVoiceAndReplies)
{
    TourProgress progress(TourProgress::availableIn4a());
    // Continue is refused until the step is done. Hearing a voice marks the microphone step done
    // but does not leave it; the click does that.
    EXPECT_FALSE(progress.apply(TourEvent::of(Kind::ContinueClicked))) << "nothing heard yet";
    EXPECT_TRUE(progress.apply(TourEvent::of(Kind::VoiceDetected)));
    EXPECT_EQ(progress.step, TourStep::MicTest);
    EXPECT_TRUE(progress.continueEnabled());
    EXPECT_TRUE(progress.apply(TourEvent::of(Kind::ContinueClicked)));
    EXPECT_EQ(progress.step, TourStep::Talk);

    // A failed turn is still a taken event, because it sets the failure flag; it just does not
    // complete the step. The next reply clears the flag and completes it.
    EXPECT_TRUE(progress.apply(TourEvent::turnFinished(TurnOutcome::Failed)));
    EXPECT_TRUE(progress.lastTurnFailed);
    EXPECT_FALSE(progress.continueEnabled());
    EXPECT_TRUE(progress.apply(TourEvent::turnFinished(TurnOutcome::Replied)));
    EXPECT_FALSE(progress.lastTurnFailed);
    EXPECT_TRUE(progress.done.contains(TourStep::Talk));
    // The copy lets the next check compare every field, so a failure flag set by the late turn
    // would show up.
    const TourProgress doneTalking = progress;
    EXPECT_FALSE(progress.apply(TourEvent::turnFinished(TurnOutcome::Failed))) << "a done step hears no more turns";
    EXPECT_EQ(progress, doneTalking);

    EXPECT_TRUE(progress.apply(TourEvent::of(Kind::ContinueClicked)));
    EXPECT_EQ(progress.step, TourStep::Finale) << "steps not offered are passed over";
    EXPECT_TRUE(progress.apply(TourEvent::of(Kind::BackClicked)));
    EXPECT_EQ(progress.step, TourStep::Talk);
    EXPECT_TRUE(progress.continueEnabled()) << "Back never undoes completion";
}

TEST(TourProgressTest, TurnsThatDoNotReplyOnlyClearTheFailure)
{
    // Both outcomes count as taken, since they clear the earlier failure, yet neither completes
    // the step.
    for (const TurnOutcome outcome : { TurnOutcome::Empty, TurnOutcome::Cancelled }) {
        TourProgress progress = at(TourStep::Circle);
        progress.lastTurnFailed = true;
        EXPECT_TRUE(progress.apply(TourEvent::turnFinished(outcome)));
        EXPECT_FALSE(progress.lastTurnFailed);
        EXPECT_TRUE(progress.done.isEmpty());
        EXPECT_EQ(progress.step, TourStep::Circle);
    }
}

// Every event that a step does not take leaves the whole value untouched.
TEST(TourProgressTest, EventsThatDoNotApplyChangeNothing)
{
    // Being finished is kept apart from the step: the finale normally takes both Back and the
    // final click, and only this flag makes it refuse them.
    TourProgress finished = at(TourStep::Finale);
    finished.isFinished = true;
    struct Case {
        const char* name;
        TourProgress progress;
        TourEvent event;
    };
    // The second argument of at matters in some rows. A second double tap is refused because the
    // step is already done, while the end of the demo is refused because it is not; Continue on
    // the finale is refused even when that step is done.
    const Case cases[] = {
        { "turn on the microphone step", at(TourStep::MicTest), TourEvent::turnFinished(TurnOutcome::Replied) },
        { "turn on the interview", at(TourStep::Interview), TourEvent::turnFinished(TurnOutcome::Replied) },
        { "turn on text mode", at(TourStep::Type), TourEvent::turnFinished(TurnOutcome::Failed) },
        { "turn on the finale", at(TourStep::Finale), TourEvent::turnFinished(TurnOutcome::Replied) },
        { "continue before the interview ends", at(TourStep::Interview), TourEvent::of(Kind::ContinueClicked) },
        { "continue on a step not done", at(TourStep::Draw), TourEvent::of(Kind::ContinueClicked) },
        { "continue on the finale", at(TourStep::Finale, { TourStep::Finale }), TourEvent::of(Kind::ContinueClicked) },
        { "back on the first step", at(TourStep::MicTest), TourEvent::of(Kind::BackClicked) },
        { "skip on the finale", at(TourStep::Finale), TourEvent::of(Kind::SkipClicked) },
        { "voice after the microphone step", at(TourStep::Talk), TourEvent::of(Kind::VoiceDetected) },
        { "voice twice", at(TourStep::MicTest, { TourStep::MicTest }), TourEvent::of(Kind::VoiceDetected) },
        { "show me before the finale", at(TourStep::Type), TourEvent::of(Kind::ShowMeClicked) },
        { "second double tap", at(TourStep::Type, { TourStep::Type }), TourEvent::of(Kind::DoubleTapped) },
        { "double tap elsewhere", at(TourStep::Circle), TourEvent::of(Kind::DoubleTapped) },
        { "demo end before the tap", at(TourStep::Type), TourEvent::of(Kind::TypeDemoFinished) },
        { "interview end elsewhere", at(TourStep::Talk), TourEvent::of(Kind::InterviewFinished) },
        { "back after the end", finished, TourEvent::of(Kind::BackClicked) },
        { "show me after the end", finished, TourEvent::of(Kind::ShowMeClicked) },
    };
    // Each case is const and apply works in place, so it runs on a copy and the untouched original
    // serves as the expected value.
    for (const Case& c : cases) {
        TourProgress progress = c.progress;
        EXPECT_FALSE(progress.apply(c.event)) << c.name;
        EXPECT_EQ(progress, c.progress) << c.name;
    }
}

TEST(TourProgressTest, TheInterviewTextModeAndSkipMoveOnByThemselves)
{
    // The interview offers no Continue while it is under way, so its end both marks the step done
    // and moves to the next one.
    TourProgress interview = at(TourStep::Interview);
    EXPECT_FALSE(interview.showsContinue());
    EXPECT_TRUE(interview.apply(TourEvent::of(Kind::InterviewFinished)));
    EXPECT_EQ(interview.step, TourStep::Draw);
    EXPECT_TRUE(interview.done.contains(TourStep::Interview));

    TourProgress typing = at(TourStep::Type);
    typing.lastTurnFailed = true;
    // The double tap completes the step but stays on it while the demo plays; the end of the demo
    // moves on. A failure carried in from before is gone by then.
    EXPECT_TRUE(typing.apply(TourEvent::of(Kind::DoubleTapped)));
    EXPECT_EQ(typing.step, TourStep::Type);
    EXPECT_TRUE(typing.apply(TourEvent::of(Kind::TypeDemoFinished)));
    EXPECT_EQ(typing.step, TourStep::Finale);
    EXPECT_FALSE(typing.lastTurnFailed);

    TourProgress skipping = at(TourStep::MicTest);
    EXPECT_TRUE(skipping.apply(TourEvent::of(Kind::SkipClicked)));
    EXPECT_EQ(skipping.step, TourStep::Finale);
    // Skipping jumps to the finale without marking anything done. Back then goes to the step just
    // before the finale, not to the one where the skip was clicked.
    EXPECT_TRUE(skipping.done.isEmpty());
    EXPECT_TRUE(skipping.apply(TourEvent::of(Kind::BackClicked)));
    EXPECT_EQ(skipping.step, TourStep::Type);
}

TEST(TourProgressTest, FlagsFollowTheStep)
{
    struct Case {
        TourStep step;
        bool hotkey, interview, textMode, drawing, meter, sound, showsContinue;
    };
    // In the interview the hotkey flag is off while its routing flag is on, so code that handles
    // the key has to ask both. The microphone step is the one that uses the meter, and the only
    // one without the sound control.
    const Case cases[] = {
        { TourStep::MicTest, false, false, false, false, true, false, true },
        { TourStep::Talk, true, false, false, false, false, true, true },
        { TourStep::Interview, false, true, false, false, false, true, false },
        { TourStep::Draw, true, false, false, true, false, true, true },
        { TourStep::Circle, true, false, false, false, false, true, true },
        { TourStep::Type, false, false, true, false, false, true, true },
        { TourStep::Finale, false, false, false, false, false, true, false },
    };
    for (const Case& c : cases) {
        const TourProgress progress = at(c.step);
        const int index = TourSteps::index(c.step);
        EXPECT_EQ(progress.hotkeyEnabled(), c.hotkey) << index;
        EXPECT_EQ(progress.routesHotkeyToInterview(), c.interview) << index;
        EXPECT_EQ(progress.textModeEnabled(), c.textMode) << index;
        EXPECT_EQ(progress.keepsBuddyAtDrawing(), c.drawing) << index;
        EXPECT_EQ(progress.usesMeter(), c.meter) << index;
        EXPECT_EQ(progress.showsSound(), c.sound) << index;
        EXPECT_EQ(progress.showsContinue(), c.showsContinue) << index;
    }
    // Coming back to an interview already done shows Continue, since its end will not move the
    // tour on a second time.
    EXPECT_TRUE(at(TourStep::Interview, { TourStep::Interview }).showsContinue());
    EXPECT_EQ(TourSteps::fromIndex(6), TourStep::Finale);
    // The seven steps have indices 0 to 6; anything outside gives no step rather than the nearest
    // one.
    EXPECT_EQ(TourSteps::fromIndex(7), std::nullopt);
    EXPECT_EQ(TourSteps::fromIndex(-1), std::nullopt);
}

TEST(TourStatusTest, TheLineFollowsTheCompanionAndTheStep)
{
    const BuddyMode idle = BuddyMode::followingCursor();
    struct Case {
        TourStep step;
        BuddyMode activity;
        bool done, failed;
        std::optional<TourStatus> expected;
    };
    // While the companion is busy, its activity wins even over a done step, and drawing and acting
    // both read as thinking. When idle, a done step shows nothing, then a failure is reported, and
    // only Talk falls back to waiting. Steps that are not voice demos have no line at all.
    const Case cases[] = {
        { TourStep::Talk, idle, false, false, TourStatus::Waiting },
        { TourStep::Talk, idle, false, true, TourStatus::TurnFailed },
        { TourStep::Talk, idle, true, true, std::nullopt },
        { TourStep::Draw, BuddyMode::listening(), true, false, TourStatus::Listening },
        { TourStep::Draw, BuddyMode::speaking(), false, false, TourStatus::Speaking },
        { TourStep::Talk, BuddyMode::drawing(), false, false, TourStatus::Thinking },
        { TourStep::Talk, BuddyMode::acting(QStringLiteral("Notes")), false, false, TourStatus::Thinking },
        { TourStep::Circle, idle, false, false, std::nullopt },
        { TourStep::Circle, idle, false, true, TourStatus::TurnFailed },
        { TourStep::Circle, BuddyMode::thinking(), false, false, TourStatus::Thinking },
        { TourStep::MicTest, BuddyMode::listening(), false, false, std::nullopt },
        { TourStep::Interview, BuddyMode::speaking(), false, false, std::nullopt },
        { TourStep::Type, idle, false, true, std::nullopt },
        { TourStep::Finale, idle, false, false, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TourStatuses::line(c.step, c.activity, c.done, c.failed), c.expected) << TourSteps::index(c.step);
    EXPECT_EQ(TourStatuses::text(TourStatus::Waiting), QStringLiteral("waiting for you..."));
    EXPECT_EQ(TourStatuses::text(TourStatus::MicFailed), QStringLiteral("can't hear anything. pick another mic?"));
}

} // namespace
} // namespace velkin
