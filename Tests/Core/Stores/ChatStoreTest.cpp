/*
 * Tests how the chat store loads its chats, decides when to save them and tells observers about
 * changes. The fixture supplies a store, a clock that the tests move by hand and an archive that
 * records what it is given, so a save is checked by advancing the clock and then reading the
 * recorded saves. Changes are gathered and written one second after the last of them, while
 * saveNow skips that wait. Tests that start from stored chats build a new archive and store, then
 * call loadFromArchive. The last test uses real files in a temporary folder instead of the
 * recording archive.
 */
#include "ChatStoreFixture.h"

#include "Core/Chats/ChatWindow.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Core/Wozzles/WozzleCopy.h"

#include "Core/Chats/HomePrinters.h"
#include "TestSupport/RunAsync.h"

#include <QSet>
#include <QTemporaryDir>

#include <cerrno>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A chat of `count` alternating user and assistant lines, a second apart.
Chat longChat(qsizetype count)
{
    QList<ConversationMessage> messages;
    for (qsizetype index = 0; index < count; ++index) {
        // The index is both the text and the time offset, and even indexes are user lines:
        // longChat(3) gives user "0", assistant "1" and user "2".
        messages.append(index % 2 ? fixture::assistantMessage(QString::number(index), index)
                                  : fixture::userMessage(QString::number(index), index));
    }
    return fixture::plainChat(messages);
}

// Adds nothing to the fixture. Googletest names the suite after the class, so this groups the
// tests below.
class ChatStoreState : public ChatStoreFixture { };

TEST_F(ChatStoreState, WithoutAnArchiveNothingIsLoadedOrSaved)
{
    const auto preview = makeStore(nullptr);
    preview->loadFromArchive();
    EXPECT_TRUE(preview->chats().isEmpty());
    const auto id = preview->appendUser(QStringLiteral("Hi"), ChatTurnTarget::newChat());
    preview->markUnread(*id);
    preview->saveNow();
    // Two changes and a saveNow leave no sleep waiting on the clock, so without an archive a save
    // is not even scheduled. The chat itself still lives in memory.
    EXPECT_EQ(clock.pendingSleeps(), 0);
    EXPECT_EQ(preview->chats().size(), 1);
}

TEST_F(ChatStoreState, LoadingKeepsTheNewestThousandMessagesSortsAndSchedulesNoSave)
{
    const Chat huge = longChat(1500);
    const Chat older = fixture::plainChat({ fixture::userMessage(QStringLiteral("old"), -50) });
    const Chat pinned = fixture::plainChat({}, -100);
    Chat pinnedCopy = pinned;
    pinnedCopy.pinnedAt = at(0);
    // The archive order is deliberately not the expected one. The pinned chat is last here and has
    // the oldest time (-100), yet it must come first; the other two then go newest first.
    archive = std::make_shared<FakeChatArchive>(QList<Chat> { older, huge, pinnedCopy });
    store = makeStore(archive);
    store->loadFromArchive();

    ASSERT_EQ(store->chats().size(), 3);
    EXPECT_EQ(store->chats()[0].id, pinned.id);
    EXPECT_EQ(store->chats()[1].id, huge.id);
    // Of messages 0 to 1499 the newest thousand stay, so the first 500 are cut and the loaded chat
    // begins at message "500".
    EXPECT_EQ(store->chats()[1].messages, huge.messages.sliced(500));
    EXPECT_EQ(store->chats()[2], older);
    // Ten seconds is far beyond the one-second save delay, so a save scheduled by trimming or
    // sorting would have shown up by now.
    clock.advance(10s);
    EXPECT_TRUE(archive->saves.isEmpty());
    // The file keeps its longer chat until the next save.
    EXPECT_EQ(archive->stored()[1].messages.size(), 1500);
}

TEST_F(ChatStoreState, LoadingGivesALaterChatWithARepeatedIdAFreshOne)
{
    const Chat first = fixture::plainChat({ fixture::userMessage(QStringLiteral("first"), 20) });
    Chat twin = fixture::plainChat({ fixture::userMessage(QStringLiteral("twin"), 10) });
    twin.id = first.id;
    archive = std::make_shared<FakeChatArchive>(QList<Chat> { first, twin });
    store = makeStore(archive);
    store->loadFromArchive();
    ASSERT_EQ(store->chats().size(), 2);
    EXPECT_EQ(store->chats()[0], first);
    // The chat met first keeps the shared id and the later one gets a new id, with its messages
    // untouched. Ids must be unique because the store finds and deletes chats by them.
    EXPECT_NE(store->chats()[1].id, first.id);
    EXPECT_EQ(store->chats()[1].messages, twin.messages);
    // Deleting one no longer takes the other with it.
    store->deleteChat(first.id);
    EXPECT_EQ(store->chats().size(), 1);
}

// Every id the store makes comes from its id source, so a run that must
// come out the same every time (snapshots) can fix them.
TEST_F(ChatStoreState, ChatsMessagesAndAgentsTakeTheirIdsFromTheIdSource)
{
    QList<QUuid> ids;
    for (int index = 1; index <= 6; ++index)
        ids.append(QUuid::createUuidV5(QUuid(), QString::number(index)));
    // The lambda consumes its own copy of the list, which is why it is mutable and why `ids` is
    // still whole for the comparison below. Six ids are prepared and four are expected to be used,
    // so a few extra requests would not empty the list.
    store = makeStore(archive, { .newID = [next = ids]() mutable { return next.takeFirst(); } });
    const QUuid chat = plainChat();
    const QUuid reply = store->beginAssistantMessage(chat);
    store->finishAssistantMessage(reply, chat, QStringLiteral("Hi"));
    const QUuid agent = store->createWozzle(fixture::profile(), false);
    // The order matters as much as the values: the chat takes its id before its first message,
    // then come the reply and the agent.
    EXPECT_EQ(QList<QUuid>({ chat, find(chat).messages[0].id, reply, agent }), ids.first(4));
}

TEST_F(ChatStoreState, ABurstOfChangesSavesOnceASecondAfterTheLast)
{
    const QUuid id = plainChat();
    for (int change = 0; change < 100; ++change) {
        store->markUnread(id);
        store->markRead(id);
        clock.advance(5ms);
    }
    // The last of the 100 changes was followed by a 5 ms step, so this brings the quiet time to
    // 999 ms, and the next millisecond completes the second.
    clock.advance(994ms);
    EXPECT_TRUE(archive->saves.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(archive->saves.size(), 1);
    EXPECT_EQ(archive->saves.constFirst(), store->chats());
    clock.advance(1min);
    EXPECT_EQ(archive->saves.size(), 1);
}

TEST_F(ChatStoreState, ChangesLessThanASecondApartPushTheSaveBack)
{
    const QUuid id = plainChat();
    clock.advance(400ms);
    store->rename(id, QStringLiteral("Two"));
    clock.advance(400ms);
    store->rename(id, QStringLiteral("Three"));
    // The changes fall at 0, 400 and 800 ms, so the save is due at 1800 ms. This step stops at
    // 1799 ms, well past the second that followed the first change.
    clock.advance(999ms);
    EXPECT_TRUE(archive->saves.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(archive->saves.size(), 1);
    EXPECT_EQ(archive->saves.constFirst().constFirst().customTitle, QStringLiteral("Three"));
}

TEST_F(ChatStoreState, SavingNowWritesAtOnceAndDropsThePendingSave)
{
    plainChat();
    store->saveNow();
    EXPECT_EQ(archive->saves.size(), 1);
    // The new chat had already scheduled a save. If saveNow left it pending, a second write would
    // appear within these five seconds.
    clock.advance(5s);
    EXPECT_EQ(archive->saves.size(), 1);
}

TEST_F(ChatStoreState, AZeroDebounceSavesOnALaterTurnOfTheEventLoop)
{
    store = makeStore(archive, { .saveDebounce = 0ms });
    store->appendUser(QStringLiteral("Hi"), ChatTurnTarget::newChat());
    // Even with no delay the save must not run inside appendUser, so that several changes made in
    // one go can still share a write.
    EXPECT_TRUE(archive->saves.isEmpty());
    EXPECT_TRUE(runUntil([&] { return !archive->saves.isEmpty(); }));
    EXPECT_EQ(archive->saves.size(), 1);
}

// A save that fails costs no chat: the store saves them all again at its
// next change and, without one, every ten seconds until a save works.
TEST_F(ChatStoreState, AFailedSaveIsMadeAgainUntilOneWorks)
{
    // With this set, saves fail but are still recorded: `saves` counts attempts, while stored()
    // holds what a working save wrote.
    archive->failure = ENOSPC;
    plainChat(QStringLiteral("First"));
    settle();
    ASSERT_EQ(archive->saves.size(), 1);
    EXPECT_TRUE(store->saves().isFailing());
    // The wait for a retry is counted from the failed attempt: nothing after nine seconds, the
    // second attempt at ten.
    clock.advance(9s);
    EXPECT_EQ(archive->saves.size(), 1);
    clock.advance(1s);
    EXPECT_EQ(archive->saves.size(), 2) << "the retry";
    // A new change does not wait for the ten-second retry; it is tried after the usual short
    // delay, even while saving is failing.
    plainChat(QStringLiteral("Second"));
    settle();
    EXPECT_EQ(archive->saves.size(), 3) << "the next change";
    EXPECT_TRUE(archive->stored().isEmpty());

    archive->failure = 0;
    clock.advance(10s);
    EXPECT_EQ(archive->saves.size(), 4);
    EXPECT_FALSE(store->saves().isFailing());
    // The save that works carries the whole list, so both chats arrive although the attempts made
    // for them failed.
    EXPECT_EQ(archive->stored(), store->chats());
    EXPECT_EQ(archive->stored().size(), 2);
    clock.advance(1min);
    EXPECT_EQ(archive->saves.size(), 4) << "no retry once saving works";
}

TEST_F(ChatStoreState, ASaveThatWakesAfterTheStoreIsGoneDoesNothing)
{
    plainChat();
    // The save scheduled by plainChat is still waiting on the clock when the store goes. Its
    // wake-up must not touch the destroyed store. Destroying the store does not write the pending
    // change either, so whoever needs it kept has to call saveNow first.
    store.reset();
    clock.advance(5s);
    EXPECT_TRUE(archive->saves.isEmpty());
}

TEST_F(ChatStoreState, ShowingAChatMarksItReadOnlyWhileTheHomeWindowIsOpen)
{
    const QUuid a = plainChat(QStringLiteral("A"));
    const QUuid b = plainChat(QStringLiteral("B"));
    store->markUnread(a);
    store->setPage(HomePage::chat(b));
    // Lets the saves of the setup run before the record is cleared, so that the count below covers
    // just the steps that follow.
    settle();
    archive->saves.clear();

    // Closed window: the page changes, the mark stays.
    store->setPage(HomePage::chat(a));
    EXPECT_TRUE(find(a).hasUnread);
    // Opening the window shows the current page, so the chat on it is marked read here and not at
    // the earlier setPage.
    store->setHomeOpen(true);
    EXPECT_FALSE(find(a).hasUnread);
    settle();
    EXPECT_EQ(archive->saves.size(), 1);

    // Open on B, then to A again: A is read the moment it shows.
    store->setPage(HomePage::chat(b));
    store->markUnread(a);
    store->setPage(HomePage::chat(a));
    EXPECT_FALSE(find(a).hasUnread);
    settle();
    archive->saves.clear();
    int pageChanges = 0;
    QObject::connect(store.get(), &ChatStore::pageChanged, [&] { ++pageChanges; });
    // Setting the page that is already showing must be a complete no-op: no signal and no save.
    store->setPage(HomePage::chat(a));
    EXPECT_EQ(pageChanges, 0);
    settle();
    EXPECT_TRUE(archive->saves.isEmpty());
}

TEST_F(ChatStoreState, SettingsRemembersThePageItCoversAndDoesNotShowIt)
{
    const QUuid a = plainChat();
    store->setHomeOpen(true);
    store->setPage(HomePage::chat(a));
    store->setPage(HomePage::settings());
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::chat(a));
    store->markUnread(a);
    // Settings is already showing, so this second call must not store Settings as the page to go
    // back to; otherwise closing it would lead nowhere.
    store->setPage(HomePage::settings());
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::chat(a));
    // The window is open, but Settings covers the chat, and a covered chat does not count as seen.
    EXPECT_TRUE(find(a).hasUnread);
    store->setPage(store->pageBeforeSettings());
    EXPECT_FALSE(find(a).hasUnread);
    // Leaving Settings does not forget where it was entered from.
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::chat(a));
}

TEST_F(ChatStoreState, ObserversHearOnlyOfRealChanges)
{
    const QUuid id = plainChat();
    int changes = 0;
    // The braced list can hold these signals together because they are member function pointers of
    // one type. A signal with other parameters would need its own connect.
    for (const auto signal : { &ChatStore::pageChanged, &ChatStore::pageBeforeSettingsChanged, &ChatStore::isHomeOpenChanged,
                               &ChatStore::turnChatIDChanged, &ChatStore::followUpChatIDChanged,
                               &ChatStore::defaultCharacterChanged })
        QObject::connect(store.get(), signal, [&] { ++changes; });
    chatsChanges = 0;
    // These calls set what already holds: empty page, closed window, no follow-up, the default
    // character, a read chat that is not archived and has no side panel file.
    store->setPage(HomePage::empty());
    store->setHomeOpen(false);
    store->setFollowUpChatID(std::nullopt);
    store->setDefaultCharacter(WozzleCharacter::PuffPal);
    store->markRead(id);
    store->unarchive(id);
    store->setSidePanelFile(std::nullopt, id);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(chatsChanges, 0);

    store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
    store->setFollowUpChatID(id);
    store->setHomeOpen(true);
    // One signal for each of the three setters above. The page is empty, so opening the window
    // marks no chat read and leaves chatsChanges alone.
    EXPECT_EQ(changes, 3);
    store->markUnread(id);
    EXPECT_EQ(chatsChanges, 1);

    int notes = 0;
    QObject::connect(store.get(), &ChatStore::routineNotesChanged, [&] { ++notes; });
    // The notes are a callback, so setting even the same one counts as a change, unlike the plain
    // values above.
    store->setRoutineNotes(store->routineNotes());
    EXPECT_EQ(notes, 1);
}

TEST_F(ChatStoreState, ALookupOfADeletedChatFindsNothing)
{
    const QUuid id = plainChat();
    EXPECT_TRUE(store->chat(id));
    store->deleteChat(id);
    // The result has to be tested before it is dereferenced, since an id can outlive its chat.
    EXPECT_FALSE(store->chat(id));
}

TEST_F(ChatStoreState, AFullChatDropsItsOldestMessageAndPagesFromTheNewest)
{
    archive = std::make_shared<FakeChatArchive>(QList<Chat> { longChat(ChatStore::maximumMessagesPerChat) });
    store = makeStore(archive);
    store->loadFromArchive();
    const QUuid id = only().id;
    const QUuid oldest = only().messages.constFirst().id;

    // The chat view loads the newest page first and reaches the oldest one.
    const QList<ConversationMessage> messages = only().messages;
    qsizetype start = ChatWindow::start(messages, std::nullopt);
    EXPECT_EQ(start, ChatStore::maximumMessagesPerChat - ChatWindow::pageSize);
    // Counting starts at one for the newest page, so 17 pages means sixteen steps back until the
    // start reaches 0.
    int pages = 1;
    for (; start > 0; ++pages)
        start = ChatWindow::olderStart(start);
    EXPECT_EQ(pages, 17);

    store->appendNote(QStringLiteral("one more"), id);
    ASSERT_EQ(only().messages.size(), ChatStore::maximumMessagesPerChat);
    // `messages` was copied before the append, so its second entry is the one that must now be
    // first: one message in, one out.
    EXPECT_EQ(only().messages.constFirst().id, messages[1].id);
    EXPECT_EQ(only().messages.constLast().text, QStringLiteral("one more"));
    // A window that began at the dropped message now shows the whole chat.
    EXPECT_EQ(ChatWindow::start(only().messages, oldest), 0);
}

// The whole store through the real file: plain and agent chats, notes, run
// records and the pin, archive and dock times all come back as they were.
TEST_F(ChatStoreState, AStoreComesBackFromItsFileAsItWas)
{
    const QTemporaryDir folder;
    auto file = std::make_shared<FileChatArchive>(folder.path());
    store = makeStore(file);
    clock.advance(1s);

    const QUuid plain = plainChat(QStringLiteral("Plan the trip"));
    const QUuid reply = store->beginAssistantMessage(plain);
    store->finishAssistantMessage(reply, plain, QStringLiteral("Sure."));
    store->appendNote(QStringLiteral("Muted."), plain);
    store->setPinned(true, plain);

    const QUuid agent = store->createWozzle(fixture::profile(), false);
    store->appendWozzleUser(QStringLiteral("Find flights"), agent);
    const QUuid run = store->beginWork(agent, QStringLiteral("task-1"), QUuid::createUuid());
    store->setComputerPermission(ComputerPermission { .app = QStringLiteral("Firefox") }, run, agent);
    store->updateWork(run, agent, [](WozzleWork& work) { work.progress.append(QStringLiteral("Searching")); });
    store->finishWork(run, agent, QStringLiteral("Found three."), [](WozzleWork& work) {
        work.state = WozzleWork::State::Done;
        work.files = { WozzleFile(QStringLiteral("/tmp/flights.pdf")) };
    });
    store->appendLine(QStringLiteral("Routine started"), agent);
    // This run is never finished, so the agent is still busy when its chat is loaded again.
    store->beginWork(agent, QStringLiteral("task-2"), std::nullopt);
    store->dock(agent);

    const QUuid archived = plainChat(QStringLiteral("Old stuff"));
    store->archive(archived);
    // The clock does not move after the last changes, so without this call they would still be
    // waiting and the file would lack them.
    store->saveNow();

    // A second archive object on the same folder makes sure that the chats really come from disk
    // and not from the memory of the first.
    auto reloaded = makeStore(std::make_shared<FileChatArchive>(folder.path()));
    reloaded->loadFromArchive();
    EXPECT_EQ(reloaded->chats(), store->chats());
    EXPECT_TRUE(reloaded->chat(agent)->dockedAt);
    EXPECT_TRUE(reloaded->chat(archived)->archivedAt);
    EXPECT_TRUE(reloaded->isWozzleBusy(agent));

    // After a restart, the run left going is stopped.
    reloaded->stopUnfinishedWork(WozzleCopy::stoppedAtQuit.toString());
    // Loading alone keeps the unfinished run busy, as checked above. It takes a call to
    // stopUnfinishedWork after loadFromArchive to free the agent.
    EXPECT_FALSE(reloaded->isWozzleBusy(agent));
}

} // namespace
} // namespace velkin
