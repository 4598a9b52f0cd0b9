/*
 * Checks how a SuggestionPreparer fetches a batch of cards, matches them to agents, and carries
 * the user's answers to the store and the dispatcher. The fixture inherits a world that supplies
 * the fake server, store, chats and clock, and the preparer shares all of them. Most tests script
 * the server's cards, run refresh() to its end and read the store. Later refreshes depend on the
 * time and result of the last attempt, so the steps within a test build on each other.
 */
#include "SuggestionWorld.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/Text.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

class SuggestionPreparerTest : public ::testing::Test, public SuggestionWorld {
protected:
    // Runs a refresh to its end; whether one started.
    bool refreshed(bool forced = false)
    {
        // An empty optional means the preparer declined to fetch. That is different from a fetch
        // that ran and failed, which still counts as started.
        const std::optional<SharedTask<void>> fetching = preparer.refresh(forced);
        if (fetching)
            runAsync(awaitTask(*fetching));
        return fetching.has_value();
    }

    static QCoro::Task<void> awaitTask(SharedTask<void> task) { co_await task; }

    // The world is a base class and so exists before this member, and Pip is in place before the
    // preparer is made.
    QUuid pip = addWozzle(QStringLiteral("Pip"));
    SuggestionPreparer preparer { preparerDependencies() };
};

// Holds every batch request until released.
class HeldServer final : public SuggestionServer {
public:
    OneShot<bool> release;

    QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest) override
    {
        // Suspends here until the test resolves the release, which keeps one fetch under way for
        // as long as needed.
        co_await release;
        co_return QList<SuggestionCard> { { QStringLiteral("Pip"), QStringLiteral("Late"), {}, {}, std::nullopt } };
    }
    QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard, QString, WozzleRosterEntry) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest) override { co_return std::nullopt; }
};

} // namespace

TEST_F(SuggestionPreparerTest, LandsTheCardsOfLivingAgentsAndArmsAMorningBatch)
{
    // Two agents whose names differ just in case make the match ambiguous; the server's "ada" fits
    // both.
    addWozzle(QStringLiteral("Ada"));
    addWozzle(QStringLiteral("ADA"));
    // Three cards go out and two land: "pip" matches Pip without regard to case, and "Nobody" has
    // no agent.
    server->cards = { serverCard(QStringLiteral("pip"), QStringLiteral("One")),
        serverCard(QStringLiteral("Nobody"), QStringLiteral("Lost")), serverCard(QStringLiteral("ada"), QStringLiteral("Two")) };

    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(store.batch());
    const QList<Suggestion>& cards = store.batch()->cards;
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].wozzleChatID, pip);
    EXPECT_EQ(cards[0].wozzleName, QStringLiteral("Pip")) << "the name as the request wrote it";
    const auto& asked = server->requests.first().wozzles;
    // The test looks up which of the two comes first in the request instead of assuming an order.
    const auto firstAda = std::find_if(asked.cbegin(), asked.cend(),
        [](const SuggestionWozzleContext& wozzle) { return wozzle.name.toLower() == u"ada"; });
    ASSERT_NE(firstAda, asked.cend());
    EXPECT_EQ(cards[1].wozzleChatID, firstAda->chatID) << "the first agent of that name in request order";
    EXPECT_EQ(cards[1].wozzleName, firstAda->name);
    // An unforced morning batch is remembered as the one to greet with.
    EXPECT_EQ(store.state().morning.helloBatchID, store.batchID());
    EXPECT_EQ(store.state().lastAttemptAt, clock.now());

    EXPECT_FALSE(refreshed()) << "today's batch is in";
}

TEST_F(SuggestionPreparerTest, ATenThousandCardBatchLandsWhole)
{
    // All the cards name the same agent, so neither the batch nor the pending list may cap or
    // merge them.
    for (int index = 0; index < 10'000; ++index)
        server->cards.append(serverCard(QStringLiteral("Pip"), QStringLiteral("Idea %1").arg(index)));
    ASSERT_TRUE(refreshed());
    ASSERT_EQ(store.batch()->cards.size(), 10'000);
    EXPECT_EQ(store.pending(chats.chats()).size(), 10'000);
}

TEST_F(SuggestionPreparerTest, BatchesArmTheGreetingOnlyUnforcedBeforeNoon)
{
    // The greeting stops at 11:00 UTC, so noon here is local time one hour ahead of UTC. The
    // forced case at 10:00 UTC would be early enough, which shows that forcing alone prevents it.
    const struct {
        const char* now;
        bool forced;
        bool armed;
    } cases[] = {
        { "2025-03-07T10:59:00Z", false, true },
        { "2025-03-07T11:00:00Z", false, false },
        { "2025-03-07T10:00:00Z", true, false },
    };
    for (const auto& example : cases) {
        // A new world per case starts at its own time and has no earlier batch or attempt to hold
        // the fetch back.
        SuggestionWorld world(utc(example.now));
        world.addWozzle(QStringLiteral("Pip"));
        world.server->cards = { world.serverCard(QStringLiteral("Pip"), QStringLiteral("One")) };
        SuggestionPreparer preparer(world.preparerDependencies());
        // The batch is checked straight after this call, so the fetch has to finish without the
        // event loop.
        const auto fetching = preparer.refresh(example.forced);
        ASSERT_TRUE(fetching) << example.now;
        ASSERT_TRUE(world.store.batch()) << example.now;
        EXPECT_EQ(world.store.state().morning.helloBatchID.has_value(), example.armed) << example.now;
    }
}

TEST_F(SuggestionPreparerTest, FailuresKeepTheBatchAndSetTheRetryWait)
{
    server->cards = { serverCard(QStringLiteral("Nobody"), QStringLiteral("Lost")) };
    ASSERT_TRUE(refreshed());
    EXPECT_FALSE(store.batch()) << "no card landed, no batch";
    // The wait after a fruitless batch is an hour: 3599 s is too early, and two more seconds make
    // 3601 s.
    clock.advance(3599s);
    EXPECT_FALSE(refreshed());
    clock.advance(2s);

    server->failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(store.state().lastAttemptUnreachable);
    // One second more than the two-minute wait that follows an unreachable server.
    clock.advance(121s);
    // A rejection is an answer from a server that was reached, so it clears the unreachable mark.
    server->failure = std::make_exception_ptr(AgentServerError(AgentServerError::Rejected { 500 }));
    ASSERT_TRUE(refreshed()) << "an unreachable server is asked again after two minutes";
    EXPECT_FALSE(store.state().lastAttemptUnreachable);
}

TEST_F(SuggestionPreparerTest, TheHomeTourAndTheConditionsHoldFetchesBack)
{
    server->cards = { serverCard(QStringLiteral("Pip"), QStringLiteral("One")) };
    // The tour blocks an ordinary refresh but lets requestFirst() through. The cards then land
    // hidden and stay so until reveal().
    homeTourRunning = true;
    EXPECT_FALSE(refreshed());
    ASSERT_TRUE(preparer.requestFirst());
    EXPECT_TRUE(store.batch());
    EXPECT_FALSE(store.isRevealed());
    preparer.reveal();
    EXPECT_TRUE(store.isRevealed());

    // Being signed out holds back even a forced refresh.
    conditions.signedIn = false;
    EXPECT_FALSE(refreshed(true));
}

TEST_F(SuggestionPreparerTest, OneFetchAtATimeAndAGonePreparerLandsNothing)
{
    auto held = std::make_shared<HeldServer>();
    auto dependencies = preparerDependencies();
    dependencies.server = held;
    auto waiting = std::make_unique<SuggestionPreparer>(dependencies);
    // The fetch has started and is parked in the held server, so the forced refresh below meets
    // one under way.
    ASSERT_TRUE(waiting->refresh(false));
    EXPECT_FALSE(waiting->refresh(true)) << "a second refresh while one runs";
    // The preparer goes while its request is still open. The release then lets the server answer,
    // and the event loop gets a turn so that any landing would show in the store.
    waiting.reset();
    held->release.resolve(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.batch());
}

TEST_F(SuggestionPreparerTest, AnswersReachTheStoreAndTheAgent)
{
    server->cards = { serverCard(QStringLiteral("Pip"), QStringLiteral("One")),
        serverCard(QStringLiteral("Pip"), QStringLiteral("Two")), serverCard(QStringLiteral("Pip"), QStringLiteral("Three")) };
    ASSERT_TRUE(refreshed());
    // A copy taken before any answer, so its cards stay unanswered while the store's change.
    const QList<Suggestion> cards = store.batch()->cards;

    // Approving the same card twice must send its task once.
    preparer.approve(cards[0].id);
    preparer.approve(cards[0].id);
    ASSERT_EQ(dispatcher->messages.size(), 1);
    EXPECT_EQ(dispatcher->messages[0].text, QStringLiteral("Task for One"));
    EXPECT_EQ(dispatcher->messages[0].chatID, pip);
    EXPECT_EQ(dispatcher->messages[0].origin, WozzleRunOrigin::Suggestion);

    // A reason of nothing but white space is stored as no reason, while the decline itself still
    // counts.
    preparer.decline(cards[1].id, QStringLiteral(" \n\t"));
    // Each card is kept: the answer is read from inside it.
    const auto blankCard = store.card(cards[1].id);
    const auto* blank = std::get_if<SuggestionAnswer::No>(&blankCard->answer->value);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->reason, std::nullopt);
    // A reason of 500 characters is cut to the limit instead of being refused.
    preparer.decline(cards[2].id, QString(500, u'x'));
    const auto longCard = store.card(cards[2].id);
    const auto* longReason = std::get_if<SuggestionAnswer::No>(&longCard->answer->value);
    EXPECT_EQ(Text::characterCount(*longReason->reason), SuggestionRules::reasonLimit);

    // With the agent's chat gone, the first card is put back from the unanswered copy. Approving
    // it then tests the missing agent and not the earlier approval, and the message count stays at
    // one.
    chats.deleteChat(pip);
    store.replaceBatch({ cards[0] });
    store.setRevealed(true);
    Suggestion orphan = store.batch()->cards[0];
    preparer.approve(orphan.id);
    EXPECT_EQ(dispatcher->messages.size(), 1);
}

TEST_F(SuggestionPreparerTest, RevisionsSendTheTrimmedChangeAndReplaceTheCard)
{
    server->cards = { serverCard(QStringLiteral("Pip"), QStringLiteral("One")) };
    ASSERT_TRUE(refreshed());
    const QUuid id = store.batch()->cards[0].id;

    // A blank change is turned down before the server is asked, so no revision is recorded.
    EXPECT_FALSE(runAsync(preparer.revise(id, QStringLiteral("  \n"))));
    EXPECT_TRUE(server->revisions.isEmpty());

    server->revision = serverCard(QStringLiteral("Pip"), QStringLiteral("Shorter"));
    // The draft is set so that the test can see a successful revision clear it.
    store.setAdjustDraft(id, QStringLiteral("shorter please"));
    // The server receives the first part of the 1000 characters, up to the change limit. The card
    // keeps its id while its content is replaced.
    EXPECT_TRUE(runAsync(preparer.revise(id, QString(1000, u'y'))));
    ASSERT_EQ(server->revisions.size(), 1);
    EXPECT_EQ(server->revisions[0].change.size(), SuggestionPreparer::changeLimit);
    EXPECT_EQ(server->revisions[0].wozzle.name, QStringLiteral("Pip"));
    EXPECT_EQ(store.card(id)->title, QStringLiteral("Shorter"));
    EXPECT_EQ(store.card(id)->adjustDraft, QString());

    // A failed revision reports false and leaves the last good card in place.
    server->failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    EXPECT_FALSE(runAsync(preparer.revise(id, QStringLiteral("again"))));
    EXPECT_EQ(store.card(id)->title, QStringLiteral("Shorter"));
}
