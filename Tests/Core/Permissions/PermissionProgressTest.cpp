/*
 * Checks the state machine that leads the user through the permission pages. Events go into apply,
 * which changes the page or the finished flag and tells whether the event was accepted; the set of
 * missing kinds steers which step comes next. Static functions choose the first page after a kind,
 * rebuild a walk from a saved stage and choose the animation between two pages. The walk order is
 * accessibility, screen recording, microphone, with a capture check after the screen step.
 */
#include "Core/Permissions/PermissionProgress.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

using Type = PermissionEvent::Type;
constexpr auto accessibility = PermissionKind::Accessibility;
constexpr auto screen = PermissionKind::ScreenRecording;
constexpr auto microphone = PermissionKind::Microphone;

// Short forms that keep the table rows below readable; step needs a kind and a phase, whereas the
// check belongs to no kind.
PermissionPage step(PermissionKind kind, StepPhase phase) { return PermissionPage::step(kind, phase); }
PermissionPage check(CheckPhase phase) { return PermissionPage::completeScreenAccess(phase); }
PermissionEvent event(Type type) { return PermissionEvent::of(type); }

// The missing set of a user who has granted nothing yet.
const PermissionSet all { accessibility, screen, microphone };

TEST(PermissionProgressTest, EventsMoveThePageAsTheWalkRules)
{
    const struct {
        const char* why;
        PermissionPage from;
        // The kinds not granted yet. They matter when the walk leaves a page: from the intro with
        // just the microphone missing, a press goes straight to the microphone step.
        PermissionSet missing;
        // A grant or denial carries its kind and is ignored on another kind's step. A grant is
        // accepted while asking, waiting or open, but a denial only while waiting, where it opens
        // the manual instructions.
        PermissionEvent event;
        PermissionPage to;
        // The expected return value of apply, which is not the same as a changed page: pressing
        // the button on an open step returns true and stays there, so the caller can act on the
        // press again.
        bool changed;
    } cases[] = {
        { "intro to first step", PermissionPage::intro(), all, event(Type::PrimaryClicked), step(accessibility, StepPhase::Ask), true },
        { "intro skips granted kinds", PermissionPage::intro(), { microphone }, event(Type::PrimaryClicked), step(microphone, StepPhase::Ask), true },
        { "intro with nothing missing", PermissionPage::intro(), {}, event(Type::PrimaryClicked), PermissionPage::allSet(), true },
        { "close on intro does nothing", PermissionPage::intro(), all, event(Type::CloseClicked), PermissionPage::intro(), false },
        { "grant on intro does nothing", PermissionPage::intro(), all, PermissionEvent::granted(accessibility), PermissionPage::intro(), false },
        { "ask is pressed", step(screen, StepPhase::Ask), all, event(Type::PrimaryClicked), step(screen, StepPhase::Waiting), true },
        { "open is pressed again", step(microphone, StepPhase::Open), all, event(Type::PrimaryClicked), step(microphone, StepPhase::Open), true },
        { "waiting cannot be pressed", step(screen, StepPhase::Waiting), all, event(Type::PrimaryClicked), step(screen, StepPhase::Waiting), false },
        { "granted cannot be pressed", step(screen, StepPhase::Granted), all, event(Type::PrimaryClicked), step(screen, StepPhase::Granted), false },
        { "granted while asking", step(accessibility, StepPhase::Ask), all, PermissionEvent::granted(accessibility), step(accessibility, StepPhase::Granted), true },
        { "granted while waiting", step(accessibility, StepPhase::Waiting), all, PermissionEvent::granted(accessibility), step(accessibility, StepPhase::Granted), true },
        { "granted while open", step(accessibility, StepPhase::Open), all, PermissionEvent::granted(accessibility), step(accessibility, StepPhase::Granted), true },
        { "granted twice", step(accessibility, StepPhase::Granted), all, PermissionEvent::granted(accessibility), step(accessibility, StepPhase::Granted), false },
        { "grant of another kind", step(accessibility, StepPhase::Waiting), all, PermissionEvent::granted(microphone), step(accessibility, StepPhase::Waiting), false },
        { "denied while waiting", step(microphone, StepPhase::Waiting), all, PermissionEvent::denied(microphone), step(microphone, StepPhase::Open), true },
        { "denied while asking", step(microphone, StepPhase::Ask), all, PermissionEvent::denied(microphone), step(microphone, StepPhase::Ask), false },
        { "denial of another kind", step(microphone, StepPhase::Waiting), all, PermissionEvent::denied(screen), step(microphone, StepPhase::Waiting), false },
        { "waiting ends", step(accessibility, StepPhase::Waiting), all, event(Type::WaitingEnded), step(accessibility, StepPhase::Open), true },
        { "waiting ends outside waiting", step(accessibility, StepPhase::Ask), all, event(Type::WaitingEnded), step(accessibility, StepPhase::Ask), false },
        { "screen granted leads to the check", step(screen, StepPhase::Granted), all, event(Type::GrantedHoldElapsed), check(CheckPhase::Ask), true },
        { "accessibility granted skips screen", step(accessibility, StepPhase::Granted), { microphone }, event(Type::GrantedHoldElapsed), step(microphone, StepPhase::Ask), true },
        { "microphone granted ends the steps", step(microphone, StepPhase::Granted), all, event(Type::GrantedHoldElapsed), PermissionPage::allSet(), true },
        { "hold outside granted", step(microphone, StepPhase::Open), all, event(Type::GrantedHoldElapsed), step(microphone, StepPhase::Open), false },
        { "check is pressed", check(CheckPhase::Ask), all, event(Type::PrimaryClicked), check(CheckPhase::Checking), true },
        { "failed check is retried", check(CheckPhase::Failed), all, event(Type::PrimaryClicked), check(CheckPhase::Checking), true },
        { "checking cannot be pressed", check(CheckPhase::Checking), all, event(Type::PrimaryClicked), check(CheckPhase::Checking), false },
        { "capture works", check(CheckPhase::Checking), all, event(Type::CaptureSucceeded), step(microphone, StepPhase::Ask), true },
        { "capture works, microphone granted", check(CheckPhase::Checking), { accessibility }, event(Type::CaptureSucceeded), PermissionPage::allSet(), true },
        { "capture fails", check(CheckPhase::Checking), all, event(Type::CaptureFailed), check(CheckPhase::Failed), true },
        { "capture result outside checking", check(CheckPhase::Failed), all, event(Type::CaptureSucceeded), check(CheckPhase::Failed), false },
        { "capture result on a step", step(screen, StepPhase::Open), all, event(Type::CaptureFailed), step(screen, StepPhase::Open), false },
    };
    for (const auto& testCase : cases) {
        // Each row starts from its own fresh walk, given as page, finished flag and missing set,
        // so no row depends on the one before.
        PermissionProgress progress { testCase.from, false, testCase.missing };
        EXPECT_EQ(progress.apply(testCase.event), testCase.changed) << testCase.why;
        EXPECT_EQ(progress.page, testCase.to) << testCase.why;
        // None of these rows may end the walk, not even those that arrive at the last page; that
        // takes one more event.
        EXPECT_FALSE(progress.isFinished) << testCase.why;
        // A grant event moves the page but does not remove the kind from the set. Keeping the set
        // up to date is left to the owner of the walk.
        EXPECT_EQ(progress.missing, testCase.missing) << testCase.why;
    }
}

TEST(PermissionProgressTest, CloseAndTheLastButtonFinishTheWalkForGood)
{
    // Closing ends the walk from a step, from the middle of the check and from the last page,
    // whereas the intro ignores it. On the last page the main button ends it as well.
    const struct {
        PermissionPage page;
        PermissionEvent event;
    } finishing[] = {
        { step(accessibility, StepPhase::Ask), event(Type::CloseClicked) },
        { check(CheckPhase::Checking), event(Type::CloseClicked) },
        { PermissionPage::allSet(), event(Type::CloseClicked) },
        { PermissionPage::allSet(), event(Type::PrimaryClicked) },
    };
    // One event of each of the eight types, so that a finished walk is tried against the full
    // range.
    const PermissionEvent everything[] = { PermissionEvent::granted(accessibility), PermissionEvent::denied(accessibility),
        event(Type::PrimaryClicked), event(Type::CloseClicked), event(Type::WaitingEnded), event(Type::GrantedHoldElapsed),
        event(Type::CaptureSucceeded), event(Type::CaptureFailed) };
    for (const auto& testCase : finishing) {
        PermissionProgress progress { testCase.page, false, all };
        // Accepted although the page stays the same, because the finished flag changes.
        EXPECT_TRUE(progress.apply(testCase.event)) << qPrintable(testCase.page.stage());
        EXPECT_TRUE(progress.isFinished);
        EXPECT_EQ(progress.page, testCase.page);
        // The same walk receives the events one after another and must refuse each. On the
        // accessibility step a grant would otherwise move the page, so this shows that the
        // finished flag is tested first.
        for (const auto& later : everything)
            EXPECT_FALSE(progress.apply(later));
        EXPECT_EQ(progress.page, testCase.page);
    }
}

TEST(PermissionProgressTest, AFreshWalkVisitsEveryPageInOrder)
{
    // A new walk begins on the intro, while a resumed one goes directly to a step. Its stage is
    // recorded before the first event.
    PermissionProgress progress = PermissionProgress::starting(all);
    QStringList stages { progress.page.stage() };
    // ASSERT_TRUE returns from the lambda, not from the test, so a refused event adds no stage and
    // the comparison at the end fails too.
    const auto walk = [&](PermissionEvent next) {
        ASSERT_TRUE(progress.apply(next));
        stages << progress.page.stage();
    };
    walk(event(Type::PrimaryClicked));
    for (const PermissionKind kind : PermissionKinds::all) {
        // Takes the long way through each step: the press starts the wait, the wait runs out and
        // the instructions open, and the grant arrives after that.
        walk(event(Type::PrimaryClicked));
        walk(event(Type::WaitingEnded));
        walk(PermissionEvent::granted(kind));
        // Applying the grant leaves the set alone, so the test updates it here, before the hold
        // ends and the next page is chosen.
        progress.missing.erase(kind);
        walk(event(Type::GrantedHoldElapsed));
        // The screen step leads to the capture check instead of the next kind. One failure and a
        // retry are played, which is why complete.checking occurs twice in the expected list.
        if (kind == screen) {
            walk(event(Type::PrimaryClicked));
            walk(event(Type::CaptureFailed));
            walk(event(Type::PrimaryClicked));
            walk(event(Type::CaptureSucceeded));
        }
    }
    // 18 stages in total: the intro, three steps of four phases, four check stages and the closing
    // page.
    EXPECT_EQ(stages.join(u' '),
        u"intro step.accessibility.ask step.accessibility.waiting step.accessibility.open step.accessibility.granted "
        u"step.screenRecording.ask step.screenRecording.waiting step.screenRecording.open step.screenRecording.granted "
        u"complete.ask complete.checking complete.failed complete.checking step.microphone.ask step.microphone.waiting "
        u"step.microphone.open step.microphone.granted allSet"_s);
}

TEST(PermissionProgressTest, FirstPageAfterAKindNeverLooksBack)
{
    // No previous kind means the search starts at the beginning of the walk order.
    EXPECT_EQ(PermissionProgress::firstPage(std::nullopt, all), step(accessibility, StepPhase::Ask));
    EXPECT_EQ(PermissionProgress::firstPage(accessibility, all), step(screen, StepPhase::Ask));
    EXPECT_EQ(PermissionProgress::firstPage(microphone, all), PermissionPage::allSet());
    // Accessibility is missing but comes before screen recording in the order, so the search ends
    // without finding a step.
    EXPECT_EQ(PermissionProgress::firstPage(screen, { accessibility }), PermissionPage::allSet());
    EXPECT_EQ(PermissionProgress::firstPage(std::nullopt, {}), PermissionPage::allSet());
}

TEST(PermissionProgressTest, SavedStagesAreReadBackAgainstWhatIsMissingNow)
{
    const struct {
        // No value means that nothing was saved. An unreadable text is treated the same way: the
        // walk starts at the first missing step, not at the intro.
        std::optional<QString> stage;
        // What is missing now overrules the saved phase. A saved open step whose kind has since
        // been granted resumes as granted, and a saved granted step whose kind is missing again
        // goes back to asking.
        PermissionSet missing;
        // Waiting and checking do not survive a restart, since the request behind them is gone:
        // waiting becomes ask, and a check becomes ask too. If screen recording is missing, a
        // saved check returns to the screen step. The closing page is kept whatever is missing.
        PermissionPage page;
    } cases[] = {
        { std::nullopt, all, step(accessibility, StepPhase::Ask) },
        { u"garbage"_s, { screen }, step(screen, StepPhase::Ask) },
        { u"step.accessibility"_s, all, step(accessibility, StepPhase::Ask) },
        { u"intro"_s, { microphone }, step(microphone, StepPhase::Ask) },
        { u"intro"_s, {}, PermissionPage::allSet() },
        { u"allSet"_s, all, PermissionPage::allSet() },
        { u"step.screenRecording.open"_s, { microphone }, step(screen, StepPhase::Granted) },
        { u"step.screenRecording.open"_s, all, step(screen, StepPhase::Open) },
        { u"step.screenRecording.waiting"_s, all, step(screen, StepPhase::Ask) },
        { u"step.microphone.granted"_s, { microphone }, step(microphone, StepPhase::Ask) },
        { u"step.accessibility.ask"_s, {}, step(accessibility, StepPhase::Granted) },
        { u"complete.checking"_s, { screen }, step(screen, StepPhase::Ask) },
        { u"complete.failed"_s, { microphone }, check(CheckPhase::Ask) },
    };
    for (const auto& testCase : cases) {
        const auto progress = PermissionProgress::resuming(testCase.stage, testCase.missing);
        EXPECT_EQ(progress.page, testCase.page) << qPrintable(testCase.stage.value_or(u"none"_s));
        // A resumed walk must accept events, even when it resumes on the closing page.
        EXPECT_FALSE(progress.isFinished);
        EXPECT_EQ(progress.missing, testCase.missing);
    }
}

TEST(PermissionProgressTest, OnlyChangesWithinOneStepOrWithinTheCheckStayInPlace)
{
    // Both pages must be steps of the same kind, or both must be check pages, to change in place.
    // Going from the granted screen step to the check is a push, although both concern the screen.
    const struct {
        PermissionPage from;
        PermissionPage to;
        PanelTransition transition;
    } cases[] = {
        { step(accessibility, StepPhase::Ask), step(accessibility, StepPhase::Granted), PanelTransition::InPlace },
        { step(accessibility, StepPhase::Granted), step(screen, StepPhase::Ask), PanelTransition::Push },
        { check(CheckPhase::Checking), check(CheckPhase::Failed), PanelTransition::InPlace },
        { step(screen, StepPhase::Granted), check(CheckPhase::Ask), PanelTransition::Push },
        { check(CheckPhase::Checking), step(microphone, StepPhase::Ask), PanelTransition::Push },
        { PermissionPage::intro(), step(accessibility, StepPhase::Ask), PanelTransition::Push },
        { PermissionPage::intro(), PermissionPage::allSet(), PanelTransition::Push },
        { step(microphone, StepPhase::Granted), PermissionPage::allSet(), PanelTransition::Push },
    };
    for (const auto& testCase : cases) {
        // The failure message shows the two stages as "from -> to", since neither one alone
        // identifies the row.
        EXPECT_EQ(PermissionProgress::transition(testCase.from, testCase.to), testCase.transition)
            << qPrintable(testCase.from.stage() + u" -> "_s + testCase.to.stage());
    }
}

} // namespace
} // namespace velkin
