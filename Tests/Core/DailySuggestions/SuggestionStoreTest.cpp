/*
 * Drives a SuggestionStore against an in-memory archive and a fake clock, and checks both the
 * state the store holds and what it hands to the archive. Most tests land a batch of two cards,
 * act on it through the store's own calls, then compare the state with the archive. The archive
 * keeps a list of its saves, so a test can also show that a call wrote nothing. Delayed saves and
 * retries become visible when the test advances the clock.
 */
#include "Core/DailySuggestions/SuggestionStore.h"

#include "DailySuggestionsFixtures.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace velkin;
using namespace velkin::DailySuggestionsFixtures;
using namespace std::chrono_literals;

namespace {

class MemoryArchive final : public SuggestionArchiving {
public:
    // What load returns, and the last state that was saved with success. Tests also write it
    // directly to prepare a load.
    SuggestionState stored;
    // One entry for each call of save, failed ones included, so its size counts attempts.
    QList<SuggestionState> saves;

    SuggestionState load() override { return stored; }
    DataFile::WriteResult save(const SuggestionState& state) override
    {
        saves.append(state);
        // A failed save leaves the previous contents in place, so a test can tell the store's
        // state from the archive's.
        if (!failure)
            stored = state;
        return { QStringLiteral("suggestions.json"), failure };
    }
    // The error number every save fails with; none while zero.
    int failure = 0;
};

class SuggestionStoreTest : public ::testing::Test {
protected:
    SuggestionStoreTest() { ensureCoreApplication(); }

    // Lands a batch of two cards of one agent; their ids.
    QList<QUuid> land()
    {
        // The ids are read from this local list, so they come back in card order: ids[0] is
        // "first", ids[1] is "second".
        const QList<Suggestion> cards { card(m_pip, QStringLiteral("first")), card(m_pip, QStringLiteral("second")) };
        m_store.replaceBatch(cards);
        return { cards[0].id, cards[1].id };
    }

    qsizetype saves() const { return m_archive->saves.size(); }

    Chat m_pip = wozzleChat(QStringLiteral("Pip"));
    std::shared_ptr<MemoryArchive> m_archive = std::make_shared<MemoryArchive>();
    FakeClock m_clock { utc("2025-03-07T06:00:00Z") };
    // Declared after the archive and the clock because it is built from them, and members are
    // constructed in order of declaration. The archive is shared, so the test can read it while
    // the store uses it.
    SuggestionStore m_store { { m_archive, m_clock, m_clock }, {} };
};

} // namespace

// A batch nobody has seen disappears when it is replaced. Once seen, its unanswered cards move to
// the answered list with the answer Seen.
TEST_F(SuggestionStoreTest, ReplacingASeenBatchKeepsItsUnansweredCardsAsSeen)
{
    const QList<QUuid> first = land();
    const QUuid firstBatch = *m_store.batchID();
    land();
    EXPECT_TRUE(m_store.state().answered.isEmpty()) << "an unseen batch leaves no trace";
    EXPECT_NE(*m_store.batchID(), firstBatch);

    m_store.markSeen();
    // Taken before the clock moves on, so a second markSeen a minute later would show if it
    // overwrote the time.
    const QDateTime seenAt = m_clock.now();
    m_clock.advance(60s);
    m_store.markSeen();
    EXPECT_EQ(m_store.batch()->seenAt, seenAt) << "only the first look counts";
    const qsizetype before = saves();
    m_store.markSeen();
    EXPECT_EQ(saves(), before) << "an unchanged state is not written";

    // The No makes the first entry of the answered list. Landing the next batch adds only the
    // unanswered second card, which gives two entries with "second" at index 1.
    m_store.answer(m_store.batch()->cards[0].id, { SuggestionAnswer::No { m_clock.now(), std::nullopt } });
    land();
    ASSERT_EQ(m_store.state().answered.size(), 2);
    EXPECT_EQ(m_store.state().answered[1].title, QStringLiteral("second"));
    EXPECT_EQ(m_store.state().answered[1].answer, AnsweredSuggestion::Answer::Seen);
    // The entry is dated 06:00, when the batch was seen, not 06:01, when it was replaced. The new
    // batch's checkedAt takes the later time.
    EXPECT_EQ(m_store.state().answered[1].at, seenAt);
    EXPECT_EQ(m_store.batch()->checkedAt, m_clock.now());
    EXPECT_EQ(m_archive->stored, m_store.state());
    Q_UNUSED(first);
}

TEST_F(SuggestionStoreTest, AnswersAreTakenOnceAndAYesEndsTheDismissals)
{
    const QList<QUuid> ids = land();
    m_store.armHello();
    // Ending the hello with true records the current batch as dismissed and disarms the hello, so
    // the later endHello finds nothing armed.
    m_store.endHello(true);
    EXPECT_EQ(m_store.state().morning.dismissedBatchID, m_store.batchID());
    EXPECT_EQ(m_store.state().morning.helloBatchID, std::nullopt);

    m_store.answer(ids[0], { SuggestionAnswer::No { m_clock.now(), std::nullopt } });
    EXPECT_TRUE(m_store.state().morning.dismissedBatchID) << "a no leaves the dismissal";
    EXPECT_EQ(m_store.state().answered.first().reason, std::nullopt);
    m_store.answer(ids[0], { SuggestionAnswer::Yes { m_clock.now() } });
    EXPECT_FALSE(m_store.card(ids[0])->answer->isYes()) << "the first answer stands";

    m_store.answer(ids[1], { SuggestionAnswer::Yes { m_clock.now() } });
    EXPECT_EQ(m_store.state().morning.dismissedBatchID, std::nullopt);
    EXPECT_EQ(m_store.state().morning.ignoredMornings, 0);
    EXPECT_EQ(m_store.state().answered.size(), 2);

    const qsizetype before = saves();
    // An id that belongs to no card is ignored without an error.
    m_store.answer(QUuid::createUuid(), { SuggestionAnswer::Yes { m_clock.now() } });
    m_store.endHello(true);
    EXPECT_EQ(saves(), before) << "nothing to answer, nothing armed: nothing written";
}

TEST_F(SuggestionStoreTest, MorningBookkeepingOperations)
{
    m_store.armHello();
    EXPECT_EQ(m_store.state().morning.helloBatchID, std::nullopt) << "no batch to arm";
    land();
    m_store.armHello();
    m_store.endHello(false);
    EXPECT_EQ(m_store.state().morning, SuggestionMorning {}) << "show me only disarms";

    m_store.armHello();
    m_store.endHello(true);
    // The dismissed hello becomes one ignored morning when it is settled a day later. The clock
    // then reads 06:00 UTC, and the settled morning is an hour earlier, which is 06:00 in Berlin
    // in winter.
    m_clock.advance(24h);
    m_store.settleMorning(berlin);
    EXPECT_EQ(m_store.state().morning.ignoredMornings, 1);
    EXPECT_EQ(m_store.state().morning.settledMorning, utc("2025-03-08T05:00:00Z"));

    m_store.noteOpened();
    EXPECT_EQ(m_store.state().morning.ignoredMornings, 0);

    // The rest is put in place through the archive and a load, so that endRest has both an end
    // time and a count of two to clear.
    SuggestionState resting = m_store.state();
    resting.morning.restUntil = utc("2025-03-10T05:00:00Z");
    resting.morning.ignoredMornings = 2;
    m_archive->stored = resting;
    m_store.loadFromArchive();
    m_store.endRest();
    EXPECT_EQ(m_store.state().morning.restUntil, std::nullopt);
    EXPECT_EQ(m_store.state().morning.ignoredMornings, 0);

    // Only the first note changes the state. The second leaves it equal, so no save follows until
    // noteAttempt clears the flag and stamps the time.
    m_store.noteUnreachable();
    const qsizetype before = saves();
    m_store.noteUnreachable();
    EXPECT_EQ(saves(), before);
    m_store.noteAttempt();
    EXPECT_FALSE(m_store.state().lastAttemptUnreachable);
    EXPECT_EQ(m_store.state().lastAttemptAt, m_clock.now());
}

TEST_F(SuggestionStoreTest, DraftsAreWrittenOnceASecondAfterTheLastKeystroke)
{
    const QList<QUuid> ids = land();
    const qsizetype before = saves();
    // Keystrokes fall at 0, 0.5 and 1 s, and each one restarts the wait. At 1.5 s the last is only
    // half a second old, so nothing is written. At 2 s a single save carries "bus".
    for (const QString& text : { QStringLiteral("b"), QStringLiteral("bu"), QStringLiteral("bus") }) {
        m_store.setNoDraft(ids[0], text);
        m_clock.advance(500ms);
    }
    EXPECT_EQ(saves(), before);
    m_clock.advance(500ms);
    ASSERT_EQ(saves(), before + 1);
    EXPECT_EQ(m_archive->stored.batch->cards[0].noDraft, QStringLiteral("bus"));

    m_store.setAdjustDraft(ids[1], QStringLiteral("shorter"));
    m_store.saveNow();
    EXPECT_EQ(saves(), before + 2);
    m_clock.advance(2s);
    EXPECT_EQ(saves(), before + 2) << "saving now ends the scheduled save";

    // A revision replaces the card's texts and empties the adjust draft, but keeps the answer and
    // the chat the card belongs to.
    m_store.answer(ids[1], { SuggestionAnswer::Yes { m_clock.now() } });
    m_store.applyRevision(ids[1], { QStringLiteral("Pip"), QStringLiteral("New title"), QStringLiteral("New body"),
                                      QStringLiteral("New task"), std::nullopt });
    const Suggestion revised = *m_store.card(ids[1]);
    EXPECT_EQ(revised.title, QStringLiteral("New title"));
    EXPECT_EQ(revised.adjustDraft, QString());
    EXPECT_TRUE(revised.answer && revised.answer->isYes());
    EXPECT_EQ(revised.wozzleChatID, m_pip.id);
}

// A draft typed while the disk is full stays in the card and reaches the
// file once a save works, by the retry, without another keystroke.
TEST_F(SuggestionStoreTest, ADraftThatCouldNotBeSavedIsSavedOnceTheDiskTakesIt)
{
    const QList<QUuid> ids = land();
    m_archive->failure = ENOSPC;
    m_store.setNoDraft(ids[0], QStringLiteral("busy"));
    // The scheduled save comes due here and fails. The card keeps the draft, while the archive
    // still has the empty one from landing.
    m_clock.advance(1s);
    EXPECT_TRUE(m_store.saves().isFailing());
    EXPECT_EQ(m_store.card(ids[0])->noDraft, QStringLiteral("busy"));
    EXPECT_EQ(m_archive->stored.batch->cards[0].noDraft, QString());

    m_archive->failure = 0;
    // No call touches the draft again, so the save that succeeds within these ten seconds is the
    // store's own retry.
    m_clock.advance(10s);
    EXPECT_FALSE(m_store.saves().isFailing());
    EXPECT_EQ(m_archive->stored, m_store.state());
}

TEST_F(SuggestionStoreTest, LoadingRevealsAndClearingWritesTheEmptyState)
{
    // The archive says not revealed, so the true expected below must come from the loading itself.
    m_archive->stored.isRevealed = false;
    m_archive->stored.lastAttemptUnreachable = true;
    int changes = 0;
    m_store.setOnChange([&] { ++changes; });
    m_store.loadFromArchive();
    EXPECT_TRUE(m_store.isRevealed());
    EXPECT_EQ(saves(), 0) << "loading writes nothing";
    EXPECT_EQ(changes, 1);

    // Clearing drops the loaded unreachable flag, which is a change and is both written and
    // notified.
    m_store.clear();
    EXPECT_EQ(m_archive->stored, SuggestionState {});
    EXPECT_EQ(changes, 2);
    m_store.clear();
    EXPECT_EQ(changes, 2) << "an equal state notifies nobody";
}
