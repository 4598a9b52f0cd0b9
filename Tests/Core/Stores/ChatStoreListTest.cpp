#include "ChatStoreFixture.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include "Core/Chats/HomePrinters.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

class ChatStoreList : public ChatStoreFixture {
protected:
    // Whether the operation asked for a save.
    bool saves(const std::function<void()>& operation)
    {
        settle();
        archive->saves.clear();
        operation();
        settle();
        return !archive->saves.isEmpty();
    }
};

TEST_F(ChatStoreList, RenamingAPlainChatCleansTheTitleOrGoesBackToTheDerivedOne)
{
    const QUuid id = plainChat(QStringLiteral("Hello there"));
    store->rename(id, QStringLiteral("  Trip \t to\nRome  "));
    EXPECT_EQ(find(id).customTitle, QStringLiteral("Trip to Rome"));
    EXPECT_EQ(store->search(QStringLiteral("rome")).size(), 1);
    store->rename(id, QStringLiteral(" \n "));
    EXPECT_FALSE(find(id).customTitle);
    EXPECT_EQ(find(id).title(), QStringLiteral("Hello there"));
}

TEST_F(ChatStoreList, RenamingAnAgentRenamesItsProfileUnlessTheTitleIsBlank)
{
    Chat agent = fixture::agentChat();
    agent.customTitle = QStringLiteral("from an old file");
    archive = std::make_shared<FakeChatArchive>(QList<Chat> { agent });
    store = makeStore(archive);
    store->loadFromArchive();
    store->rename(agent.id, QStringLiteral(" Flight  finder "));
    EXPECT_EQ(find(agent.id).wozzle->name, QStringLiteral("Flight finder"));
    EXPECT_EQ(find(agent.id).customTitle, QStringLiteral("from an old file"));
    EXPECT_TRUE(saves([&] { store->rename(agent.id, QStringLiteral("   ")); }));
    EXPECT_EQ(find(agent.id).wozzle->name, QStringLiteral("Flight finder"));
}

TEST_F(ChatStoreList, DeletingAChatTakesItOffThePageAndOutOfTheTurn)
{
    store->setHomeOpen(true);
    const QUuid shown = plainChat();
    EXPECT_EQ(store->page(), HomePage::chat(shown));
    EXPECT_EQ(store->turnChatID(), shown);
    store->deleteChat(shown);
    EXPECT_EQ(store->page(), HomePage::empty());
    EXPECT_FALSE(store->turnChatID());

    const QUuid covered = plainChat();
    store->setPage(HomePage::settings());
    store->deleteChat(covered);
    EXPECT_EQ(store->page(), HomePage::settings());
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::empty());
    EXPECT_TRUE(store->chats().isEmpty());
}

TEST_F(ChatStoreList, ArchivingUnpinsUndocksAndLeavesThePageForGood)
{
    const QUuid agent = store->createWozzle(fixture::profile(), false);
    store->appendWozzleUser(QStringLiteral("task"), agent);
    clock.advance(1min);
    const QUuid other = plainChat(QStringLiteral("other"));
    store->setPinned(true, agent);
    store->dock(agent);
    store->setHomeOpen(true);
    store->setPage(HomePage::chat(agent));
    ASSERT_EQ(store->chats().constFirst().id, agent);

    clock.advance(1h);
    store->archive(agent);
    EXPECT_EQ(find(agent).archivedAt, clock.now());
    EXPECT_FALSE(find(agent).pinnedAt || find(agent).dockedAt);
    EXPECT_EQ(store->page(), HomePage::empty());
    // Re-sorted: no longer first by its pin.
    EXPECT_EQ(store->chats().constFirst().id, other);
    EXPECT_TRUE(store->dockedWozzles().isEmpty());

    store->unarchive(agent);
    EXPECT_FALSE(find(agent).archivedAt || find(agent).pinnedAt || find(agent).dockedAt);
    EXPECT_EQ(store->page(), HomePage::empty());
}

TEST_F(ChatStoreList, OperationsThatFindNothingToDoSaveNothing)
{
    const QUuid id = plainChat();
    EXPECT_FALSE(saves([&] { store->unarchive(id); }));
    EXPECT_FALSE(saves([&] { store->archive(QUuid::createUuid()); }));
    EXPECT_FALSE(saves([&] { store->setPinned(true, QUuid::createUuid()); }));
    // The read marks and renames save whatever they find.
    EXPECT_TRUE(saves([&] { store->markRead(QUuid::createUuid()); }));
    EXPECT_TRUE(saves([&] { store->rename(QUuid::createUuid(), QStringLiteral("x")); }));
}

TEST_F(ChatStoreList, PinningPutsAChatFirstAndRepinningMovesItsTime)
{
    const QUuid older = plainChat(QStringLiteral("older"));
    clock.advance(1min);
    const QUuid newer = plainChat(QStringLiteral("newer"));
    ASSERT_EQ(store->chats().constFirst().id, newer);
    store->setPinned(true, older);
    EXPECT_EQ(store->chats().constFirst().id, older);
    clock.advance(1min);
    store->setPinned(true, older);
    EXPECT_EQ(find(older).pinnedAt, clock.now());
    store->setPinned(false, older);
    EXPECT_FALSE(find(older).pinnedAt);
    EXPECT_EQ(store->chats().constFirst().id, newer);

    // An archived chat can be pinned and stays archived.
    store->archive(newer);
    store->setPinned(true, newer);
    EXPECT_TRUE(find(newer).pinnedAt && find(newer).archivedAt);
}

TEST_F(ChatStoreList, ArchivedChatsListTheLatestArchiveFirst)
{
    const QUuid nine = plainChat();
    const QUuid ten = plainChat();
    store->archive(nine);
    clock.advance(1h);
    store->archive(ten);
    const QList<Chat> archived = store->archivedChats();
    ASSERT_EQ(archived.size(), 2);
    EXPECT_EQ(archived[0].id, ten);
    EXPECT_EQ(archived[1].id, nine);
    EXPECT_TRUE(store->search({}).isEmpty());
}

TEST_F(ChatStoreList, ReadMarksSetAndClearTheUnreadFlag)
{
    const QUuid id = plainChat();
    store->markUnread(id);
    EXPECT_TRUE(find(id).hasUnread);
    store->markRead(id);
    EXPECT_FALSE(find(id).hasUnread);
}

TEST_F(ChatStoreList, ErasingEverythingEmptiesTheFileAtTheNextSave)
{
    const QUuid agent = store->createWozzle(fixture::profile(), false);
    store->setFollowUpChatID(agent);
    store->setHomeOpen(true);
    plainChat();
    store->setPage(HomePage::settings());
    store->removeAll();
    EXPECT_TRUE(store->chats().isEmpty());
    EXPECT_EQ(store->page(), HomePage::empty());
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::empty());
    EXPECT_FALSE(store->turnChatID());
    EXPECT_EQ(store->followUpChatID(), agent);
    settle();
    EXPECT_TRUE(archive->stored().isEmpty());
}

} // namespace
} // namespace velkin
