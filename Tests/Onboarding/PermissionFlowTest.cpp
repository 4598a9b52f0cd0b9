/*
 * Drives a whole permission walk from outside: the tests press buttons, change grants and move
 * virtual time through a PermissionFlowBench, then read the stage, the saved settings and what the
 * flow asked for. The bench keeps two logs. The presenter's is emptied by take(), so a check on it
 * covers only the lines since the last take, while the effects pile up for the whole test. Time
 * moves only through advance() and pressLater(), so a delay is often pinned by one check just
 * before it and one just after.
 */
#include "Onboarding/PermissionFlowBench.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto accessibility = PermissionKind::Accessibility;
constexpr auto screen = PermissionKind::ScreenRecording;
constexpr auto microphone = PermissionKind::Microphone;

TEST(PermissionFlowTest, WithEverythingGrantedTheIntroLeadsToAllSetWhichClosesAndGreets)
{
    PermissionFlowBench bench;
    bench.granted = { accessibility, screen, microphone };
    bench.flow.start(u"display-1"_s);
    EXPECT_EQ(bench.stage(), u"intro");
    EXPECT_TRUE(bench.flow.isRunning());
    EXPECT_EQ(bench.flow.model().growStartSize(), QSizeF(200, 32));
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"present panel on display-1"_s));
    EXPECT_THAT(bench.effects, ElementsAre(u"hide intro bar"_s));
    EXPECT_FALSE(bench.settings.hasCompletedPermissions());

    // The press counts in the flow's stage at once, while the model keeps drawing the intro until
    // the leaving animation is over, up to 0.1 seconds later. This is why stage() and
    // model().page() disagree in between.
    bench.pressLater();
    EXPECT_EQ(bench.stage(), u"allSet");
    EXPECT_TRUE(bench.flow.model().isLeavingIntro());
    EXPECT_EQ(bench.flow.model().page(), PermissionPage::intro());
    bench.advance(0.1);
    EXPECT_EQ(bench.flow.model().page(), PermissionPage::allSet());
    EXPECT_EQ(bench.settings.permissionStage(), u"allSet"_s);

    // Completion is saved at the press, not at the end of the close, and the saved stage goes with
    // it. A quit during the animation therefore leaves nothing to resume. The close itself is
    // still running after 0.4 seconds and over after 0.5.
    bench.pressLater();
    EXPECT_TRUE(bench.settings.hasCompletedPermissions());
    EXPECT_EQ(bench.settings.permissionStage(), std::nullopt);
    bench.advance(0.4);
    EXPECT_TRUE(bench.flow.isRunning());
    bench.advance(0.1);
    EXPECT_FALSE(bench.flow.isRunning());
    EXPECT_EQ(bench.finished, 1);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"remove panel"_s, u"scrim remove"_s));
    // The greeting waits beyond the close: 0.5 + 0.7 = 1.2 seconds after the press it has not
    // come, at 1.3 it has. Until then the last effect is still the one from the start.
    bench.advance(0.7);
    EXPECT_EQ(bench.effects.last(), u"hide intro bar");
    bench.advance(0.1);
    EXPECT_EQ(bench.effects.last(), u"greet hi, im velkin");
}

TEST(PermissionFlowTest, ClicksAreIgnoredRightAfterAPageChangeAndOnceTheCloseBegan)
{
    PermissionFlowBench bench;
    bench.flow.start(std::nullopt);
    // Brackets the click guard: a press at 0.3 seconds is dropped, one at 0.3 + 0.1 = 0.4 counts.
    bench.advance(0.3);
    bench.press(PanelAction::Primary);
    EXPECT_EQ(bench.stage(), u"intro");
    bench.advance(0.1);
    bench.press(PanelAction::Primary);
    EXPECT_EQ(bench.stage(), u"step.accessibility.ask");
    bench.press(PanelAction::Close); // still leaving the intro
    // Long enough for the step to replace the intro. The new page starts a guard of its own, so
    // the next Close is dropped as well.
    bench.advance(0.1);
    bench.press(PanelAction::Close); // the step has only just shown
    EXPECT_TRUE(bench.flow.isRunning());
    EXPECT_FALSE(bench.flow.model().closeStartedAt());

    bench.pressLater(PanelAction::Close);
    EXPECT_TRUE(bench.flow.model().closeStartedAt());
    // The wait inside pressLater() outlasts the close, so the flow has ended by the checks below.
    // The unchanged effects show that the press asked for nothing, and closing with permissions
    // still missing counts as completing the walk.
    bench.pressLater(PanelAction::Primary);
    EXPECT_THAT(bench.effects, ElementsAre(u"hide intro bar"_s));
    EXPECT_FALSE(bench.flow.isRunning());
    EXPECT_TRUE(bench.settings.hasCompletedPermissions());
}

// The desktop announces accessibility switched on; the flow never looks
// for it on its ticks, which run only where a look is the one way to know.
TEST(PermissionFlowTest, AccessibilitySwitchedOnMovesTheWalkOnAsSoonAsTheDesktopSaysSo)
{
    PermissionFlowBench bench;
    bench.granted = { microphone };
    bench.flow.start(std::nullopt);
    bench.pressLater();
    bench.pressLater();
    EXPECT_EQ(bench.stage(), u"step.accessibility.waiting");
    // The request is remembered in the settings, since a later one for the same permission is
    // handled differently; see ASecondRequestOnlyFlashesTheWaitingPage.
    EXPECT_EQ(bench.settings.requestedPermissions(), QStringList { u"accessibility"_s });

    // No prompt came to the front within a second.
    bench.advance(1.1);
    EXPECT_EQ(bench.stage(), u"step.accessibility.open");
    bench.advance(0.5);
    EXPECT_EQ(bench.presenter.take().last(), u"scrim fade out 0.65");

    // The settings application brought to the front on the user's own.
    bench.openSettingsWindow(7);
    bench.advance(0.25);
    // Worked from the bench's panel frame, 750,0 420x202, and an 800 wide window: 750 + 420 - 800
    // = 370 across and 202 - 4 = 198 down.
    EXPECT_EQ(bench.effects.last(), u"move to 370,198");
    // Nobody pressed the button on the open page, so the flow itself asked for the Accessibility
    // settings once it saw their application in front.
    EXPECT_TRUE(bench.effects.contains(u"open accessibility"_s));

    // The grant alone, with a full second of looks at the settings window, must leave the page as
    // it is. Only accessibilityChanged() makes the flow read it.
    bench.granted.insert(accessibility);
    bench.advance(1);
    EXPECT_EQ(bench.stage(), u"step.accessibility.open");
    bench.flow.accessibilityChanged();
    EXPECT_EQ(bench.stage(), u"step.accessibility.granted");
    bench.advance(1.5);
    EXPECT_EQ(bench.stage(), u"step.screenRecording.ask");
    EXPECT_EQ(bench.flow.model().transition(), PanelTransition::Push);
    EXPECT_EQ(bench.settings.permissionStage(), u"step.screenRecording.ask"_s);
}

// A page that waits on a click, a timer or the desktop's word sets nothing
// ticking; a grant announced there counts at once.
TEST(PermissionFlowTest, APageWaitingOnAClickOrTheDesktopWakesNothing)
{
    // With reopened set, the walk begins at the first missing step and has no intro; otherwise it
    // begins at the intro and each press takes it one page on.
    const struct {
        const char* why;
        PermissionSet granted;
        bool reopened;
        int presses;
        const char* stage;
    } cases[] = {
        { "the intro", {}, false, 0, "intro" },
        { "the first step", {}, false, 1, "step.accessibility.ask" },
        { "back for accessibility and the microphone", { screen }, true, 0, "step.accessibility.ask" },
        { "back for the microphone", { accessibility, screen }, true, 0, "step.microphone.ask" },
    };
    for (const auto& testCase : cases) {
        PermissionFlowBench bench;
        bench.granted = testCase.granted;
        if (testCase.reopened)
            ASSERT_TRUE(bench.flow.reopenForMissing()) << testCase.why;
        else
            bench.flow.start(std::nullopt);
        for (int press = 0; press < testCase.presses; ++press)
            bench.pressLater();
        bench.advance(2);
        EXPECT_EQ(bench.stage(), QLatin1StringView(testCase.stage)) << testCase.why;
        // Two seconds outlast the click guard and the page animations, so a sleep still pending
        // here would belong to something that keeps ticking.
        EXPECT_EQ(bench.clock.pendingSleeps(), 0) << testCase.why;
    }

    PermissionFlowBench bench;
    bench.granted = { screen };
    ASSERT_TRUE(bench.flow.reopenForMissing());
    bench.advance(2);
    // The grants are unchanged at this call, so the page must stay: the announcement only makes
    // the flow look, and the look decides.
    bench.flow.accessibilityChanged(); // switched off, or on and off again
    EXPECT_EQ(bench.stage(), u"step.accessibility.ask");
    bench.granted.insert(accessibility);
    bench.flow.accessibilityChanged();
    EXPECT_EQ(bench.stage(), u"step.accessibility.granted");
    // Screen recording is granted already, so the walk passes over it and lands on the microphone.
    bench.advance(1.3);
    EXPECT_EQ(bench.stage(), u"step.microphone.ask");
    bench.advance(2);
    EXPECT_EQ(bench.clock.pendingSleeps(), 0);
}

TEST(PermissionFlowTest, ThePromptsFateEndsTheWaiting)
{
    // Each entry of fronts is the front application for one look of 0.25 seconds. The last case
    // keeps the prompt up for 6 × 0.25 = 1.5 seconds, longer than the second after which a prompt
    // that never showed is given up, so a visible prompt must stop that limit. opensSettings is
    // true where the user ended up in the settings, as only then does the flow turn them to the
    // right page.
    const struct {
        const char* why;
        QList<std::optional<QString>> fronts;
        const char* stage;
        bool opensSettings;
    } cases[] = {
        { "prompt then another app", { u"prompt"_s, u"browser"_s }, "step.accessibility.open", false },
        { "prompt then the settings", { u"prompt"_s, AlertWatch::settingsBundleID() }, "step.accessibility.open", true },
        { "settings directly", { AlertWatch::settingsBundleID() }, "step.accessibility.open", true },
        { "prompt still up", { u"prompt"_s, u"prompt"_s, u"prompt"_s, u"prompt"_s, u"prompt"_s, u"prompt"_s }, "step.accessibility.waiting", false },
    };
    for (const auto& testCase : cases) {
        PermissionFlowBench bench;
        bench.flow.start(std::nullopt);
        bench.pressLater();
        bench.pressLater();
        for (const auto& front : testCase.fronts) {
            bench.frontmost = front;
            bench.advance(0.25);
        }
        EXPECT_EQ(bench.stage(), QLatin1StringView(testCase.stage)) << testCase.why;
        EXPECT_EQ(bench.effects.contains(u"open accessibility"_s), testCase.opensSettings) << testCase.why;
    }
}

TEST(PermissionFlowTest, ASecondRequestOnlyFlashesTheWaitingPage)
{
    PermissionFlowBench bench;
    // As if an earlier walk had asked already. No new prompt is waited for, so the waiting page is
    // gone within 0.09 seconds instead of staying for about one, and the list must not gain a
    // second entry.
    bench.settings.setRequestedPermissions({ u"accessibility"_s });
    bench.flow.start(std::nullopt);
    bench.pressLater();
    bench.pressLater();
    EXPECT_EQ(bench.stage(), u"step.accessibility.waiting");
    bench.advance(0.09);
    EXPECT_EQ(bench.stage(), u"step.accessibility.open");
    EXPECT_EQ(bench.settings.requestedPermissions(), QStringList { u"accessibility"_s });
}

TEST(PermissionFlowTest, AMicrophoneDeniedEarlierGoesStraightToItsSettings)
{
    PermissionFlowBench bench;
    bench.granted = { accessibility, screen };
    bench.microphoneDenied = true;
    bench.flow.start(std::nullopt);
    bench.pressLater();
    bench.pressLater();
    // The press on the ask page skips the waiting page, because a denied microphone leaves no
    // answer to wait for.
    EXPECT_EQ(bench.stage(), u"step.microphone.open");
    bench.pressLater();
    bench.pressLater();
    EXPECT_EQ(bench.stage(), u"step.microphone.open");
    // Further presses keep the page and open the settings again, so the same effect may appear
    // twice.
    EXPECT_THAT(bench.effects, ElementsAre(u"hide intro bar"_s, u"open microphone"_s, u"open microphone"_s));
    // Unlike accessibility, this grant needs no announcement: the open microphone page looks for
    // it, and one look of 0.25 seconds finds it.
    bench.granted.insert(microphone);
    bench.advance(0.25);
    EXPECT_EQ(bench.stage(), u"step.microphone.granted");
}

TEST(PermissionFlowTest, TheMicrophoneAnswerDecidesItsStep)
{
    for (const bool allowed : { true, false }) {
        PermissionFlowBench bench;
        bench.granted = { accessibility, screen };
        bench.flow.start(std::nullopt);
        bench.pressLater();
        bench.pressLater();
        // Must be an ASSERT, as calling an empty std::function below would throw. Once given, the
        // answer moves the page at once, with no time passing.
        ASSERT_TRUE(bench.microphoneAnswer);
        EXPECT_EQ(bench.stage(), u"step.microphone.waiting");
        bench.microphoneAnswer(allowed);
        EXPECT_EQ(bench.stage(), allowed ? u"step.microphone.granted"_s : u"step.microphone.open"_s);
    }
}

TEST(PermissionFlowTest, TheCaptureCheckShowsItsPageLongEnoughAndMayFail)
{
    PermissionFlowBench bench;
    bench.granted = { accessibility, screen, microphone };
    bench.settings.setHasCompletedIntro(true);
    // A saved failure is not shown again on resuming; the walk returns to the page that offers the
    // check.
    bench.settings.setPermissionStage(u"complete.failed"_s);
    ASSERT_TRUE(bench.flow.resumeIfNeeded());
    EXPECT_EQ(bench.stage(), u"complete.ask");

    bench.captureWorks = false;
    bench.pressLater();
    EXPECT_EQ(bench.stage(), u"complete.checking");
    // The bench's check answers without delay here, so what keeps the page up is its own minimum
    // time: still there at 0.2 seconds, gone at 0.2 + 0.15 = 0.35.
    bench.advance(0.2);
    EXPECT_EQ(bench.stage(), u"complete.checking");
    bench.advance(0.15);
    EXPECT_EQ(bench.stage(), u"complete.failed");

    bench.captureWorks = true;
    // The failed page's button runs the check again, and this time it leads to the end, as nothing
    // is missing.
    bench.pressLater();
    bench.advance(0.35);
    EXPECT_EQ(bench.stage(), u"allSet");

    // A result that comes after the user closed the panel changes nothing.
    PermissionFlowBench late;
    late.settings.setHasCompletedIntro(true);
    late.settings.setPermissionStage(u"complete.ask"_s);
    late.granted = { accessibility, screen };
    // The answer is due two seconds after the check starts. The panel is closed before that, and
    // the three seconds below carry time past it; the stage must stay where the close found it and
    // finishing must be reported once.
    late.captureSeconds = 2;
    late.flow.resumeIfNeeded();
    late.pressLater();
    late.pressLater(PanelAction::Close);
    late.advance(3);
    EXPECT_EQ(late.stage(), u"complete.checking");
    EXPECT_EQ(late.finished, 1);
}

TEST(PermissionFlowTest, ResumingTakesTheDimOverAndPicksUpTheSavedPage)
{
    PermissionFlowBench bench;
    EXPECT_FALSE(bench.flow.resumeIfNeeded()); // the intro is not done
    bench.settings.setHasCompletedIntro(true);
    bench.granted = { accessibility, screen };
    // The page was saved before the grant came. On resuming, the grant wins over the saved phase,
    // so the step shows as granted.
    bench.settings.setPermissionStage(u"step.screenRecording.open"_s);
    bench.openSettingsWindow(42);
    ASSERT_TRUE(bench.flow.resumeIfNeeded());
    EXPECT_FALSE(bench.flow.resumeIfNeeded()); // running
    EXPECT_EQ(bench.stage(), u"step.screenRecording.granted");
    // The order matters: the dim is taken over before the panel appears, and with the settings
    // window already open it is lit from the first moment.
    EXPECT_THAT(bench.presenter.take(),
        ElementsAre(u"scrim take over spotlighting 42"_s, u"present panel on any"_s));
    bench.advance(0.25);
    // Still open: lit again, but not moved.
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"scrim spotlight 42 over 0.05"_s));
    EXPECT_THAT(bench.effects, IsEmpty());
    bench.advance(1.1);
    EXPECT_EQ(bench.stage(), u"complete.ask");

    PermissionFlowBench garbage;
    garbage.settings.setHasCompletedIntro(true);
    // A stage without its phase cannot be read back, so the walk starts at the first missing
    // permission. No settings window is open here, so the dim is taken over without a spotlight.
    garbage.settings.setPermissionStage(u"step.accessibility"_s);
    ASSERT_TRUE(garbage.flow.resumeIfNeeded());
    EXPECT_EQ(garbage.stage(), u"step.accessibility.ask");
    EXPECT_EQ(garbage.presenter.take().first(), u"scrim take over");

    PermissionFlowBench done;
    done.settings.setHasCompletedIntro(true);
    done.settings.setHasCompletedPermissions(true);
    EXPECT_FALSE(done.flow.resumeIfNeeded());
}

TEST(PermissionFlowTest, AReopenedWalkCoversOnlyWhatIsMissingAndDoesNotGreet)
{
    PermissionFlowBench bench;
    bench.granted = { accessibility, screen, microphone };
    EXPECT_FALSE(bench.flow.reopenForMissing());
    bench.granted = { accessibility, screen };
    ASSERT_TRUE(bench.flow.reopenForMissing());
    EXPECT_EQ(bench.stage(), u"step.microphone.ask");
    EXPECT_EQ(bench.presenter.take().first(), u"scrim dim");
    bench.pressLater(PanelAction::Close);
    // Longer than the 1.3 seconds in which a first walk would have closed and greeted, so the
    // missing greeting is not merely late.
    bench.advance(2);
    EXPECT_EQ(bench.reopenFinished, 1);
    EXPECT_EQ(bench.finished, 0);
    EXPECT_FALSE(bench.effects.join(u' ').contains(u"greet"));
}

TEST(PermissionFlowTest, TheSettingsWindowIsLitPlacedAndGetsTheDragTile)
{
    PermissionFlowBench bench;
    bench.reachOpenAccessibilityStep();
    ASSERT_EQ(bench.stage(), u"step.accessibility.open");
    bench.advance(0.5);
    bench.pressLater();
    EXPECT_EQ(bench.effects.last(), u"open accessibility");
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"present panel on any"_s, u"scrim fade out 0.65"_s));

    // A different starting place from the earlier test but the same target, because only the
    // window's size and the panel's frame enter the sum.
    bench.openSettingsWindow(7, QRectF(100, 400, 800, 600));
    bench.advance(0.25);
    // Right edge under the panel's right edge, tucked 4 points under it.
    EXPECT_EQ(bench.effects.last(), u"move to 370,198");
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"scrim spotlight 7 over 0.05"_s));
    bench.advance(2.0);
    const QString tile = bench.presenter.take().last();
    // Inside the window once it stands at 370,198: the tile ends at 619 + 517 = 1136 of 1170
    // across and at 673 + 111 = 784 of 798 down.
    EXPECT_TRUE(tile.startsWith(u"tile 619,673 517x111 Drag into"_s)) << qPrintable(tile);

    bench.presenter.onTileDropLanded(QPointF(10, 10)); // outside the window
    EXPECT_FALSE(bench.effects.contains(u"cursor buddy"_s));
    bench.presenter.onTileDropLanded(QPointF(500, 500));
    EXPECT_EQ(bench.effects.last(), u"cursor buddy");
    // After a drop in the window the tile stays away for about three seconds: not back at 2.9,
    // back by 2.9 + 0.35 = 3.25.
    bench.advance(2.9);
    EXPECT_FALSE(bench.presenter.take().join(u'|').contains(u"tile 619"));
    bench.advance(0.35);
    EXPECT_TRUE(bench.presenter.take().join(u'|').contains(u"tile 619"));

    // Losing the window takes the tile away first and then the dim, which has nothing left to
    // light.
    bench.window.reset();
    bench.advance(0.25);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"hide tile"_s, u"scrim fade out 0.65"_s));
}

TEST(PermissionFlowTest, ClosingInTheSettingsLingersUntilTheUserLeavesThem)
{
    PermissionFlowBench bench;
    bench.reachOpenAccessibilityStep();
    bench.pressLater();
    bench.openSettingsWindow(7);
    bench.advance(0.25);
    bench.presenter.take();
    // The close ends the flow and reports it as finished, but the dim stays behind while the
    // settings are in front, so only the panel's removal is logged.
    bench.press(PanelAction::Close);
    bench.advance(0.5);
    EXPECT_FALSE(bench.flow.isRunning());
    EXPECT_EQ(bench.finished, 1);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"remove panel"_s));
    bench.advance(1);
    // Leaving the settings removes the dim at the next look. The empty log a second later shows
    // that the looking has stopped too.
    bench.frontmost = u"browser"_s;
    bench.advance(0.25);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"scrim remove"_s));
    bench.advance(1);
    EXPECT_THAT(bench.presenter.take(), IsEmpty());
}

TEST(PermissionFlowTest, TheDimIsHeldAcrossQuitOnlyDuringTheScreenRecordingStep)
{
    PermissionFlowBench bench;
    bench.granted = { accessibility };
    bench.flow.start(std::nullopt);
    bench.pressLater();
    bench.advance(0.1);
    // On the ask page nothing has been requested yet, so a quit here must not leave the dim
    // behind. The take() below also clears the log for the second half.
    bench.flow.holdScrimForQuit();
    EXPECT_FALSE(bench.presenter.take().contains(u"hold scrim"_s));
    bench.pressLater();
    // Now the request is out. The dim is held and the waiting stage is saved, which is what a
    // later resumeIfNeeded() picks up.
    bench.flow.holdScrimForQuit();
    EXPECT_TRUE(bench.presenter.take().contains(u"hold scrim"_s));
    EXPECT_EQ(bench.settings.permissionStage(), u"step.screenRecording.waiting"_s);
}

} // namespace
} // namespace velkin
