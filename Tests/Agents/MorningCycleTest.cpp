#include "SuggestionWorld.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

// A morning in Berlin: a batch arrives at 07:00 from the tick's fetch.
class MorningCycleTest : public ::testing::Test, public SuggestionWorld {
protected:
    MorningCycleTest()
    {
        server->cards = { serverCard(QStringLiteral("Pip"), QStringLiteral("Answer Sam")),
            serverCard(QStringLiteral("Pip"), QStringLiteral("Book flights")) };
    }

    void tick()
    {
        cycle.tick();
        QCoreApplication::processEvents();
    }

    // The settings' switch, as the application passes it on.
    void switchSuggestions(bool on)
    {
        conditions.enabled = on;
        surroundings.enabled = on;
        cycle.suggestionsSwitched(on);
        QCoreApplication::processEvents();
    }

    QUuid pip = addWozzle(QStringLiteral("Pip"));
    SuggestionPreparer preparer { preparerDependencies() };
    HelloSurroundings surroundings { true, true, true, false, false, 5, false };
    bool quiet = false;
    bool muted = false;
    int chimes = 0;
    int opened = 0;
    QList<std::optional<MorningHello>> presented;
    MorningCycle cycle { {
        .store = store,
        .chats = chats,
        .refresh = [this] { return preparer.refresh(false); },
        .surroundings = [this] { return surroundings; },
        .isQuiet = [this] { return quiet; },
        .firstName = [] { return std::optional(QStringLiteral("Ada")); },
        .isSpeechMuted = [this] { return muted; },
        .present = [this](const std::optional<MorningHello>& hello) { presented.append(hello); },
        .chime = [this] { ++chimes; },
        .openSuggestions = [this] { ++opened; },
        .clock = clock,
        .calendar = [] { return Calendar(QTimeZone("Europe/Berlin")); },
    } };
};

} // namespace

TEST_F(MorningCycleTest, ABatchFetchedInTheMorningIsGreetedOnceWithOneChime)
{
    tick();
    ASSERT_TRUE(cycle.shown());
    EXPECT_EQ(cycle.shown()->greeting, QStringLiteral("Morning, Ada."));
    EXPECT_EQ(cycle.shown()->line, QStringLiteral("2 ideas from your Velkins are ready."));
    EXPECT_EQ(cycle.shown()->preview, QStringLiteral("\u201CAnswer Sam\u201D"));
    EXPECT_EQ(chimes, 1);

    clock.advance(5h);
    surroundings.secondsSinceInput = 600;
    quiet = true;
    tick();
    EXPECT_TRUE(cycle.shown()) << "a greeting that is up stays after noon, idle and quiet";

    surroundings.isBusy = true;
    tick();
    EXPECT_FALSE(cycle.shown());
    surroundings = { true, true, true, false, false, 5, false };
    quiet = false;
    tick();
    EXPECT_FALSE(cycle.shown()) << "once down it does not come back after noon";
    EXPECT_EQ(chimes, 1);
}

TEST_F(MorningCycleTest, TheGreetingWaitsForTheUserAndQuiet)
{
    surroundings.secondsSinceInput = 60;
    tick();
    EXPECT_FALSE(cycle.shown());
    surroundings.secondsSinceInput = 3;
    quiet = true;
    tick();
    EXPECT_FALSE(cycle.shown());
    quiet = false;
    muted = true;
    tick();
    EXPECT_TRUE(cycle.shown());
    EXPECT_EQ(chimes, 0);
    cycle.dismiss();
    cycle.evaluate();
    muted = false;
    EXPECT_FALSE(cycle.shown());
    EXPECT_EQ(chimes, 0) << "a muted batch never chimes";
    EXPECT_EQ(store.state().morning.dismissedBatchID, store.batchID());
}

TEST_F(MorningCycleTest, AnsweringAndOpeningTheSuggestionsTakeTheGreetingDown)
{
    tick();
    ASSERT_TRUE(cycle.shown());
    // Each answer replaces the store's batch: the loop reads a copy.
    const QList<Suggestion> cards = store.batch()->cards;
    for (const Suggestion& card : cards)
        preparer.decline(card.id, std::nullopt);
    cycle.evaluate();
    EXPECT_FALSE(cycle.shown()) << "nothing left to greet for";

    // The next morning's batch, then the suggestions page opened.
    clock.advance(24h);
    tick();
    ASSERT_TRUE(cycle.shown());
    surroundings.isSuggestionsOpen = true;
    cycle.evaluate();
    EXPECT_FALSE(cycle.shown());
    EXPECT_TRUE(store.batch()->seenAt);
    EXPECT_EQ(store.state().morning.helloBatchID, std::nullopt);

    surroundings.isSuggestionsOpen = false;
    cycle.showMe();
    EXPECT_EQ(opened, 1) << "show me opens the suggestions even with nothing armed";
    EXPECT_EQ(presented.last(), std::nullopt);
}

TEST_F(MorningCycleTest, SignOutAndSwitchingOffHide)
{
    tick();
    ASSERT_TRUE(cycle.shown());
    surroundings.signedIn = false;
    cycle.evaluate();
    EXPECT_FALSE(cycle.shown());

    surroundings.signedIn = true;
    tick();
    ASSERT_TRUE(cycle.shown());
    surroundings.enabled = false;
    conditions.enabled = false;
    cycle.suggestionsSwitched(false);
    EXPECT_FALSE(cycle.shown());
}

// Switched off, nothing is fetched. Three dismissed mornings start a rest in
// which nothing is fetched either, until the switch goes off and on again.
TEST_F(MorningCycleTest, TheSwitchHoldsBackFetchesAndSwitchingOnEndsARest)
{
    switchSuggestions(false);
    tick();
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_FALSE(store.batch());

    switchSuggestions(true);
    EXPECT_EQ(server->requests.size(), 1) << "switching on fetches at once";
    for (int morning = 0; morning < 3; ++morning) {
        tick();
        ASSERT_TRUE(cycle.shown()) << morning;
        cycle.dismiss();
        clock.advance(24h);
    }
    tick();
    ASSERT_TRUE(MorningRules::isResting(store.state().morning, clock.now()));
    EXPECT_EQ(server->requests.size(), 3);
    EXPECT_FALSE(cycle.shown());

    switchSuggestions(false);
    switchSuggestions(true);
    EXPECT_FALSE(MorningRules::isResting(store.state().morning, clock.now()));
    EXPECT_EQ(server->requests.size(), 4);
    EXPECT_TRUE(cycle.shown());
}
