#include "Agents/MemoryWorld.h"

#include "Core/Support/UuidText.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

class MemoryKeeperTest : public ::testing::Test {
protected:
    int updates() const { return int(m_world.server.updates.size()); }
    MemoryKeeper& keeper() { return *m_world.keeper; }
    const MemoryState& state() { return m_world.mirror->state(); }

    MemoryWorld m_world;
    const QUuid m_chat = m_world.chats.addPlainChat();
};

} // namespace

TEST_F(MemoryKeeperTest, TheLoopPullsMergesAndPushes)
{
    // The server rewrote the memory since the last pull; the user edited the
    // profile file since.
    m_world.server.memory = { QStringLiteral("Likes tea.\n"), QString(), 3 };
    runAsync(m_world.mirror->pull());
    MemoryWorld::write(m_world.profilePath(), "Likes tea.\nLives in Lisbon.\n");
    m_world.talk(m_chat, 6);

    keeper().start();
    // The first tick ran at once: the edit was saved on revision 3, then the
    // update went out and its answer reached the files.
    EXPECT_EQ(m_world.server.calls, (QStringList { QStringLiteral("fetch"), QStringLiteral("save"), QStringLiteral("update") }));
    ASSERT_EQ(updates(), 1);
    EXPECT_EQ(m_world.server.updates[0].chats[0].messages.size(), 12);
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "Likes tea.\nLives in Lisbon.\n");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "- Talked about question 6\n");
    EXPECT_EQ(state().lastSynced.revision, 5);
    EXPECT_EQ(state().cursors.value(UuidText::format(m_chat)), m_world.chats.chat(m_chat)->messages.last().timestamp);

    // Nothing new: the next ticks send nothing; a new exchange goes out once
    // it has been quiet for two minutes.
    m_world.clock.advance(30s);
    EXPECT_EQ(updates(), 1);
    m_world.talk(m_chat, 1);
    m_world.clock.advance(120s);
    EXPECT_EQ(updates(), 1);
    m_world.clock.advance(30s);
    ASSERT_EQ(updates(), 2);
    EXPECT_EQ(m_world.server.updates[1].chats[0].messages.size(), 2);
}

TEST_F(MemoryKeeperTest, AnEditThatConflictsIsMergedThenTheUpdateFollows)
{
    m_world.server.memory = { QStringLiteral("Likes tea.\n"), QStringLiteral("Moving house.\n"), 3 };
    runAsync(m_world.mirror->pull());
    // The first push fails and the same tick's update moves the server on,
    // so the edit's base revision is stale by the next tick.
    MemoryWorld::write(m_world.profilePath(), "Likes green tea.\n");
    m_world.server.failNext(QStringLiteral("save"), MemoryServerError(MemoryServerError::Unreachable {}));
    m_world.talk(m_chat, 6);
    runAsync(keeper().tick());
    ASSERT_EQ(updates(), 1);
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "Moving house.\n");

    m_world.clock.advance(30s);
    runAsync(keeper().tick());
    EXPECT_EQ(m_world.server.memory.profile, QStringLiteral("Likes green tea.\n"));
    EXPECT_EQ(m_world.server.memory.volatileText, QStringLiteral("Moving house.\n- Talked about question 6\n"));
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "Moving house.\n- Talked about question 6\n");
    EXPECT_EQ(m_world.mirror->state().lastSynced, m_world.server.memory);
    EXPECT_TRUE(runAsync(m_world.mirror->pushIfEdited()));
}

TEST_F(MemoryKeeperTest, SignedOutTicksCallNothing)
{
    m_world.isSignedIn = false;
    MemoryWorld::write(m_world.profilePath(), "edit");
    m_world.talk(m_chat, 6);
    runAsync(keeper().tick());
    EXPECT_TRUE(m_world.server.calls.isEmpty());
}

TEST_F(MemoryKeeperTest, ATickWhileAnotherWaitsReturnsAtOnce)
{
    m_world.talk(m_chat, 6);
    m_world.server.delay = 10s;
    auto first = keeper().tick();
    EXPECT_EQ(m_world.server.calls, QStringList { QStringLiteral("update") });
    MemoryWorld::write(m_world.profilePath(), "edit");
    runAsync(keeper().tick());
    EXPECT_EQ(m_world.server.calls, QStringList { QStringLiteral("update") });
    m_world.clock.advance(10s);
    runAsync(std::move(first));
    EXPECT_EQ(updates(), 1);
}

TEST_F(MemoryKeeperTest, AFailureHoldsSendingBackAMinute)
{
    m_world.talk(m_chat, 6);
    m_world.server.failNext(QStringLiteral("update"), MemoryServerError(MemoryServerError::Unreachable {}));
    runAsync(keeper().tick());
    EXPECT_TRUE(state().cursors.isEmpty());
    m_world.clock.advance(59900ms);
    runAsync(keeper().tick());
    EXPECT_EQ(m_world.server.calls.count(QStringLiteral("update")), 1);
    m_world.clock.advance(100ms);
    runAsync(keeper().tick());
    EXPECT_EQ(updates(), 1);
    EXPECT_FALSE(state().cursors.isEmpty());
}

TEST_F(MemoryKeeperTest, AChangedAnswerIsTriedAgainAtOnce)
{
    m_world.talk(m_chat, 6);
    m_world.server.failNext(QStringLiteral("update"), MemoryServerError(MemoryServerError::Changed {}));
    runAsync(keeper().tick());
    runAsync(keeper().tick());
    EXPECT_EQ(updates(), 1);
}

TEST_F(MemoryKeeperTest, ARequestRefusedForGoodIsNeverOfferedAgain)
{
    m_world.talk(m_chat, 6);
    runAsync(m_world.mirror->remember({ { MemoryFile::Profile, QStringLiteral("gone") } }));
    m_world.mirror->updateState([](MemoryState& s) { s.pending = { { MemoryFile::Profile, QStringLiteral("pending") } }; });
    m_world.server.failNext(QStringLiteral("update"), MemoryServerError(MemoryServerError::Rejected { 422 }));
    m_world.clock.advance(5s);
    runAsync(keeper().tick());
    EXPECT_FALSE(state().cursors.isEmpty());
    EXPECT_TRUE(state().pending.isEmpty());
    EXPECT_FALSE(state().rememberedAt);

    m_world.talk(m_chat, 6);
    m_world.clock.advance(59s);
    runAsync(keeper().tick());
    EXPECT_EQ(m_world.server.calls.count(QStringLiteral("update")), 1);
    m_world.clock.advance(1s);
    runAsync(keeper().tick());
    ASSERT_EQ(updates(), 1);
    EXPECT_EQ(m_world.server.updates[0].chats[0].messages.size(), 12);
    EXPECT_TRUE(m_world.server.updates[0].remembered.isEmpty());
}

TEST(MemoryKeeperLimitTest, TheLimitStopsUpdatesUntilTheNextUtcDay)
{
    MemoryWorld world(QDateTime(QDate(2025, 3, 7), QTime(23, 50), Qt::UTC));
    const QUuid chat = world.chats.addPlainChat();
    world.talk(chat, 6);
    world.server.failNext(QStringLiteral("update"), MemoryServerError(MemoryServerError::Limit {}));
    runAsync(world.keeper->tick());
    world.clock.advance(9min + 59s);
    MemoryWorld::write(world.profilePath(), "still pushed");
    runAsync(world.keeper->tick());
    EXPECT_EQ(world.server.calls, (QStringList { QStringLiteral("update"), QStringLiteral("save") }));
    world.clock.advance(1s);
    runAsync(world.keeper->tick());
    EXPECT_EQ(world.server.updates.size(), 1);
}

TEST_F(MemoryKeeperTest, TheTurnInProgressWaitsAndDeletedChatsLoseTheirCursor)
{
    const QUuid other = m_world.chats.addPlainChat();
    m_world.talk(m_chat, 6);
    m_world.talk(other, 6);
    m_world.chats.setTurnChat(m_chat);
    runAsync(keeper().tick());
    ASSERT_EQ(updates(), 1);
    EXPECT_EQ(m_world.server.updates[0].chats.size(), 1);
    EXPECT_EQ(state().cursors.keys(), QStringList { UuidText::format(other) });

    m_world.chats.setTurnChat(std::nullopt);
    m_world.chats.removeChat(other);
    runAsync(keeper().tick());
    ASSERT_EQ(updates(), 2);
    EXPECT_EQ(state().cursors.keys(), QStringList { UuidText::format(m_chat) });
    EXPECT_EQ(m_world.reopenedMirror()->state().cursors, state().cursors);
}

TEST_F(MemoryKeeperTest, ForgettingAndResettingLeaveThePastUnsent)
{
    m_world.talk(m_chat, 6);
    EXPECT_TRUE(runAsync(keeper().forget()));
    runAsync(keeper().tick());
    EXPECT_EQ(updates(), 0);

    m_world.clock.advance(1s);
    m_world.talk(m_chat, 6);
    m_world.mirror->clear();
    keeper().reset();
    runAsync(keeper().tick());
    EXPECT_EQ(updates(), 0);

    m_world.clock.advance(1s);
    m_world.talk(m_chat, 6);
    runAsync(keeper().tick());
    ASSERT_EQ(updates(), 1);
    EXPECT_EQ(m_world.server.updates[0].chats[0].messages.size(), 12);
}

TEST_F(MemoryKeeperTest, AFailedRememberedLineGoesWithTheExtraTick)
{
    m_world.server.failNext(QStringLiteral("remember"), MemoryServerError(MemoryServerError::Unreachable {}));
    runAsync(m_world.mirror->remember({ { MemoryFile::Profile, QStringLiteral("Likes tea.") } }));
    ASSERT_EQ(state().pending.size(), 1);

    keeper().rememberedTurnEnded();
    m_world.clock.advance(3s);
    keeper().rememberedTurnEnded();
    m_world.clock.advance(4s);
    EXPECT_EQ(updates(), 0);
    m_world.clock.advance(1s);
    ASSERT_EQ(updates(), 1);
    EXPECT_TRUE(m_world.server.updates[0].chats.isEmpty());
    EXPECT_EQ(m_world.server.updates[0].remembered,
        (QList<RememberedLine> { { MemoryFile::Profile, QStringLiteral("Likes tea.") } }));
    EXPECT_TRUE(state().pending.isEmpty());
    EXPECT_FALSE(state().rememberedAt);
    m_world.clock.advance(10s);
    EXPECT_EQ(updates(), 1);
}
