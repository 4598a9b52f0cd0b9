/*
 * Puts an act run, an apps run and a walkthrough through one TurnRunners, to show that they share
 * its services and that each stops at the limit set for its kind. The first two are run to their
 * end by runAsync(), with the model's reply set just before each; the walkthrough is started as a
 * task and then carried along virtual time.
 */
#include "Session/TurnRunners.h"

#include "Session/RunnerBench.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeComputerDriving.h"
#include "TestSupport/FakeOverlayControlling.h"
#include "TestSupport/FakeScreenCapturing.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

// Each kind of run gets the shared services and the limits of its kind.
TEST(TurnRunnersTest, MakesEachRunOverTheSharedServicesWithItsOwnLimits)
{
    RunnerBench bench;
    FakeComputerDriving driver;
    FakeOverlayControlling overlay;
    FakeScreenCapturing screens;
    FakeAppActionServer appActions;
    AppDirectory directory;
    FakeAppNames names { directory };
    AppGuideMatcher guides { {} };
    FakeClock clock;
    TurnRunners::Config config;
    // One step means that the first reply already uses up the limit, so a Capped outcome shows
    // that this value reached the run.
    config.acting.maximumSteps = 1;
    config.apps.maximumSteps = 1;
    config.walkthrough.idle = 5s;
    TurnRunners runners({ driver, overlay, screens, nullptr, bench.model.factory(), appActions, names, guides, clock },
        config);

    bench.model.reply(QStringLiteral("[KEY:cmd+n]"));
    const ActRunResult acted = runAsync(runners.act(ActRun { QStringLiteral("new note"),
        ActTarget { QStringLiteral("Notes"), std::nullopt }, {}, QStringLiteral("T1"), bench.callbacks(),
        bench.cancel }));
    EXPECT_EQ(acted.outcome, ActRunResult::Outcome::Capped);
    EXPECT_EQ(driver.performed.size(), 2);

    bench.model.reply(QStringLiteral("[FIND:mail]"));
    const AppsRunResult ran = runAsync(runners.runApps(AppsRun { QStringLiteral("mail Bo"), QStringLiteral("T2"),
        { AppsRunStart::Fresh {} }, {}, bench.callbacks(), false, {}, bench.cancel }));
    EXPECT_EQ(ran.outcome, AppsRunResult::Outcome::Capped);
    EXPECT_EQ(appActions.finds.size(), 1);

    // The plan comes with its step, so the walkthrough needs no reply from the model.
    const WalkthroughStep step { 1, StepTarget { StepTarget::Known { 1, 1 } }, std::nullopt,
        QStringLiteral("click it"), std::nullopt };
    const auto walkthrough = runners.walkthrough({ WalkthroughStart::Planned { WalkthroughPlan { {}, { step } },
                                                     QStringLiteral("click"), {}, QStringLiteral("T3"), {},
                                                     clock.now() } },
        bench.walkthroughCallbacks());
    // Nobody clicks, so the idle limit ends the walk. Measuring from here, the two bounds pin the
    // end to the configured 5 s with 100 ms of slack.
    const auto started = clock.elapsed();
    StartedTask<WalkthroughOutcome> walking(walkthrough->run(bench.cancel));
    EXPECT_EQ(flowed(walking, clock), (WalkthroughOutcome { WalkthroughOutcome::Kind::Abandoned, QStringLiteral("idle") }));
    EXPECT_GE(clock.elapsed() - started, 5s);
    EXPECT_LE(clock.elapsed() - started, 5100ms);
    // One model each for the act and apps runs, and none for the planned walkthrough.
    EXPECT_EQ(bench.model.made, 2);
}
