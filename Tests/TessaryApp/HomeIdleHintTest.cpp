/*
 * Checks when HomeIdleHint speaks, by collecting its captions while a fake clock and a fake
 * desktop stand in for time and the pointer. rest() calls sample() by hand and moves the clock, so
 * most tests need neither start() nor real waiting. The last test starts the timer only to see
 * whether sampling runs, and shows that the finished state is kept in the settings, beyond the
 * life of one hint.
 */
#include "TessaryApp/HomeIdleHint.h"

#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/NotchState.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeNotchDesktop.h"
#include "TestSupport/RunAsync.h"

#include <QTemporaryDir>

namespace velkin {
namespace {

class HomeIdleHintTest : public ::testing::Test {
protected:
    HomeIdleHintTest() { state.setFinishedHomeTour(true); }

    // The hint's timer needs the application before anything is made.
    const bool hasApplication = (ensureCoreApplication(), true);

    std::unique_ptr<HomeIdleHint> make()
    {
        return std::make_unique<HomeIdleHint>(HomeIdleHint::Dependencies {
            .state = state,
            .desktop = desktop,
            .settings = settings,
            .clock = clock,
            .homeFrame = [this] { return homeFrame; },
            .caption = [this](const QString& text) { captions.append(text); },
        });
    }

    // The pointer rests at `point` for `seconds`, sampled ten times a second.
    void rest(HomeIdleHint& hint, QPointF point, double seconds)
    {
        desktop.mouse = point;
        // The bound is inclusive: 1.5 seconds makes 16 samples, the last one 1.5 s after the
        // first, and leaves the clock 1.6 s further on.
        for (int tick = 0; tick <= seconds * 10; ++tick) {
            hint.sample();
            clock.advance(std::chrono::milliseconds(100));
        }
    }

    // The order of these fields matters, as later ones are built from earlier ones: `settings`
    // needs `preferences`, which needs `config`, and `state` needs `clock` and `sleeper`.
    QTemporaryDir config;
    PreferencesStore preferences { config.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { preferences };
    FakeClock clock;
    SystemSleeper sleeper;
    NotchState state { { clock, sleeper, {} } };
    FakeNotchDesktop desktop;
    // Home covers x from 100 to 1354 and y from 100 to 843, so (5, 5) lies outside and the other
    // points used here lie inside.
    std::optional<QRectF> homeFrame = QRectF(100, 100, 1254, 743);
    QStringList captions;
};

TEST_F(HomeIdleHintTest, ARestOverHomeNamesTheTalkKeysOncePerRest)
{
    auto hint = make();
    rest(*hint, { 500, 500 }, 1.5);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions.first().startsWith(u"hold ")) << captions.first().toStdString();
    // A move of one point continues the same rest, so no second caption comes. The move of 99
    // points after it begins a new one.
    rest(*hint, { 501, 500 }, 2);
    EXPECT_EQ(captions.size(), 1);
    rest(*hint, { 600, 500 }, 1.5);
    EXPECT_EQ(captions.size(), 2);

    // Outside home, while it speaks, or while the user types: nothing.
    rest(*hint, { 5, 5 }, 2);
    // The next two points are inside home and far from the last, so only the speaking and the
    // focused field can explain the silence.
    hint->setActivity(BuddyMode::speaking());
    rest(*hint, { 700, 500 }, 2);
    hint->setActivity(BuddyMode::followingCursor());
    desktop.fieldHasFocus = true;
    rest(*hint, { 800, 500 }, 2);
    EXPECT_EQ(captions.size(), 2);
}

TEST_F(HomeIdleHintTest, TheTourKeepsItQuiet)
{
    state.setHomeTourRunning(true);
    auto hint = make();
    rest(*hint, { 500, 500 }, 2);
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(HomeIdleHintTest, TalkingOnceFinishesItForGood)
{
    auto hint = make();
    hint->start();
    hint->setActivity(BuddyMode::drawing());
    // Drawing leaves the hint running; listening, just below, is what ends it.
    EXPECT_TRUE(hint->isSampling());
    hint->setActivity(BuddyMode::listening());
    EXPECT_FALSE(hint->isSampling());
    EXPECT_TRUE(settings.hasFinishedIdleHint());
    hint->setActivity(BuddyMode::followingCursor());
    // Sampling by hand gets past the stopped timer, so the silence has to come from the finished
    // state itself.
    rest(*hint, { 500, 500 }, 2);
    EXPECT_TRUE(captions.isEmpty());

    // A later launch starts finished.
    auto later = make();
    // This second hint shares `settings` with the first, where the finish was recorded.
    later->start();
    EXPECT_FALSE(later->isSampling());
}

} // namespace
} // namespace velkin
