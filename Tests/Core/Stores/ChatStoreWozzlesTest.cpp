/*
 * Tests the agent side of the chat store: agent chats, the runs inside them, the permissions a run
 * asks for, and the dock and roster. A run is kept as a work record on an assistant message, so
 * the id from beginWork names both the run and its message. updateWork and finishWork change that
 * record through a callback, and stopUnfinishedWork closes the runs that are still going. Agent
 * calls can be given an id that belongs to a plain chat or to nothing, and the tests fix what
 * happens then. Several also check whether a call leads to a save, because some calls save even
 * when they change nothing.
 */
#include "ChatStoreFixture.h"

#include "Core/Wozzles/WozzleChatFixture.h"
#include "Core/Wozzles/WozzleCopy.h"

#include "Core/Chats/HomePrinters.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;
using AppState = AppActionPermission::State;

// Builds a question that is still open unless another state is given.
AppActionPermission appAction(QString name, AppState state = AppState::Asking)
{
    return { .state = state, .app = QStringLiteral("Gmail"), .name = std::move(name) };
}

// Starts each test with one agent chat and adds helpers for counting saves and setting up runs.
class ChatStoreWozzles : public ChatStoreFixture {
protected:
    // Googletest calls SetUp after construction, so using the store here relies on the base
    // fixture creating it in its own constructor.
    ChatStoreWozzles() { agent = store->createWozzle(fixture::profile(), false); }

    // Whether the operation asked for a save.
    bool saves(const std::function<void()>& operation)
    {
        // Flushes saves left over from earlier steps; without this they would be counted as the
        // work of the operation.
        settle();
        archive->saves.clear();
        operation();
        // Saving is delayed, so the operation's own save appears after the clock has moved on.
        settle();
        return !archive->saves.isEmpty();
    }

    // A run with progress lines and app-action questions in the given states.
    QUuid runAsking(const QList<AppActionPermission>& actions, int progressLines = 2)
    {
        const QUuid run = store->beginWork(agent, QStringLiteral("task"), std::nullopt);
        store->updateWork(run, agent, [&](WozzleWork& work) {
            // beginWork leaves a run waiting, so it is put to work by hand here.
            work.state = WozzleWork::State::Working;
            for (int line = 0; line < progressLines; ++line)
                work.progress.append(QStringLiteral("step %1").arg(line));
            // Replaces the run's questions outright, without going through askAppAction, so the
            // setup itself does not go down the path that marks the chat unread.
            work.appActions = actions;
        });
        return run;
    }

    // States in the order of the questions. The run must exist, since the result of the lookup is
    // dereferenced unchecked.
    QList<AppState> states(const QUuid& run) const
    {
        QList<AppState> result;
        const WozzleWork work = *store->work(run, agent);
        for (const AppActionPermission& permission : work.appActions)
            result.append(permission.state);
        return result;
    }

    // Chat id of the agent made in the constructor. It also names the agent itself in the calls
    // below.
    QUuid agent;
};

TEST_F(ChatStoreWozzles, ANewAgentTakesTheDefaultCharacterAndIsNeitherDockedNorShown)
{
    const QUuid plain = plainChat();
    store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
    store->setHomeOpen(true);
    store->setPage(HomePage::chat(plain));
    WozzleProfile profile = fixture::profile(QStringLiteral("Nova"));
    // Holds two numbers outside their ranges and a character other than the default, to show what
    // is corrected and what is replaced.
    profile.look = WozzleLook(9, WozzleHairStyle::Buns, -1, WozzleCharacter::PuffPal);
    // Separates the two agents in time, so that their order and the creation time can be checked.
    clock.advance(1min);
    const QUuid created = store->createWozzle(profile, false);

    const Chat chat = find(created);
    // The 9 comes out as 7 and the -1 as 0, the hair style is kept, and the default character wins
    // over the one in the profile.
    EXPECT_EQ(chat.wozzle->look, WozzleLook(7, WozzleHairStyle::Buns, 0, WozzleCharacter::DreamyCloud));
    EXPECT_EQ(chat.createdAt, clock.now());
    EXPECT_FALSE(chat.dockedAt || chat.archivedAt || chat.pinnedAt || chat.hasUnread || chat.customTitle);
    // The window is open, but the agent was created with `false`, so the page does not move to it.
    EXPECT_EQ(store->page(), HomePage::chat(plain));
    // Agents the user has not written to yet come before the other chats, oldest first.
    EXPECT_EQ(store->chats()[0].id, agent);
    EXPECT_EQ(store->chats()[1].id, created);
    EXPECT_EQ(store->chats()[2].id, plain);
}

TEST_F(ChatStoreWozzles, RevealingShowsTheChatOnlyInAnOpenWindow)
{
    // Asks for the chat to be shown while the window is closed, which leaves the page alone. The
    // chat is created all the same and is revealed further down.
    const QUuid hidden = store->createWozzle(fixture::profile(), true);
    EXPECT_EQ(store->page(), HomePage::empty());
    store->setHomeOpen(true);
    store->setPage(HomePage::settings());
    const QUuid underSettings = store->createWozzle(fixture::profile(), true);
    EXPECT_EQ(store->page(), HomePage::settings());
    // Settings stays in view, and the new agent becomes the page behind it.
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::chat(underSettings));
    store->setPage(HomePage::empty());
    store->reveal(hidden);
    EXPECT_EQ(store->page(), HomePage::chat(hidden));
    // An unknown id must not change the page, as it would then show a chat that does not exist.
    store->reveal(QUuid::createUuid());
    EXPECT_EQ(store->page(), HomePage::chat(hidden));
}

TEST_F(ChatStoreWozzles, ProfilesLooksAndSidePanelFiles)
{
    const QUuid plain = plainChat();
    const WozzleLook look(3, WozzleHairStyle::Spiky, 1, WozzleCharacter::DreamyCloud);
    store->setLook(look, agent);
    EXPECT_EQ(find(agent).wozzle->look, look);
    store->updateWozzle(agent, [](WozzleProfile& profile) { profile.codexThreadID = QStringLiteral("thread"); });
    EXPECT_EQ(find(agent).wozzle->codexThreadID, QStringLiteral("thread"));

    bool called = false;
    // A plain chat has no profile, so the callback is not run and none is created. The call still
    // asks for a save.
    EXPECT_TRUE(saves([&] { store->updateWozzle(plain, [&](WozzleProfile&) { called = true; }); }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(find(plain).wozzle);

    store->setSidePanelFile(QStringLiteral("notes.md"), agent);
    EXPECT_EQ(find(agent).sidePanelFile, QStringLiteral("notes.md"));
    store->setSidePanelFile(std::nullopt, agent);
    EXPECT_FALSE(find(agent).sidePanelFile);
    // An unknown chat is no error here either, and again a save is asked for although no chat
    // changed.
    EXPECT_TRUE(saves([&] { store->setSidePanelFile(QStringLiteral("x"), QUuid::createUuid()); }));
}

TEST_F(ChatStoreWozzles, AgentUserMessagesAreTrimmedAndOnlyGoToAgentChats)
{
    const QUuid plain = plainChat();
    EXPECT_FALSE(store->appendWozzleUser(QStringLiteral(" \n\t"), agent));
    // Agent tasks are refused by a plain chat, and the empty result tells the caller that nothing
    // was written.
    EXPECT_FALSE(store->appendWozzleUser(QStringLiteral("task"), plain));
    EXPECT_TRUE(find(agent).messages.isEmpty());

    store->archive(agent);
    const QUuid task = *store->appendWozzleUser(QStringLiteral("  find flights  "), agent);
    const ConversationMessage message = find(agent).messages.constLast();
    EXPECT_EQ(message.id, task);
    EXPECT_EQ(message.text, QStringLiteral("find flights"));
    // As in a plain chat, a message from the user takes the agent out of the archive.
    EXPECT_FALSE(find(agent).archivedAt);
    EXPECT_EQ(store->lastMessageID(agent, Role::User), task);
    EXPECT_FALSE(store->lastMessageID(agent, Role::Assistant));
}

TEST_F(ChatStoreWozzles, OnlyAFollowUpIsAcknowledged)
{
    const QUuid task = *store->appendWozzleUser(QStringLiteral("task"), agent);
    const QUuid line = *store->appendLine(QStringLiteral("  Routine started "), agent);
    const QUuid followUp = *store->appendWozzleUser(QStringLiteral("and hotels"), agent);
    // The first user message is the task itself and not a follow-up, so it gets no thumbs-up and
    // no save.
    EXPECT_FALSE(saves([&] { store->acknowledgeFollowUp(task, agent); }));
    // A system line is not from the user, so it cannot be acknowledged even though it comes after
    // the task.
    EXPECT_FALSE(saves([&] { store->acknowledgeFollowUp(line, agent); }));
    EXPECT_FALSE(find(agent).messages.constFirst().thumbsUpAt);
    clock.advance(5s);
    EXPECT_TRUE(saves([&] { store->acknowledgeFollowUp(followUp, agent); }));
    // saves() settles after the operation, which moves the clock on by one second, so the time
    // stamped during the call is now one second in the past.
    EXPECT_EQ(find(agent).messages.constLast().thumbsUpAt, clock.now() - std::chrono::seconds(1));

    const ConversationMessage systemLine = find(agent).messages[1];
    EXPECT_EQ(systemLine.text, QStringLiteral("  Routine started "));
    // A system line has the assistant role, and the two flags are what set it apart from a reply.
    // Its spaces are kept, too.
    EXPECT_TRUE(systemLine.isNote && systemLine.isSystemLine);
    EXPECT_EQ(systemLine.role, Role::Assistant);
    EXPECT_FALSE(store->appendLine(QStringLiteral("x"), QUuid::createUuid()));
}

TEST_F(ChatStoreWozzles, ARunBeginsWaitingOnAnEmptyAssistantMessage)
{
    const QUuid routine = QUuid::createUuid();
    const QUuid run = store->beginWork(agent, QStringLiteral("task-7"), routine);
    const ConversationMessage message = find(agent).messages.constLast();
    EXPECT_EQ(message.id, run);
    EXPECT_EQ(message.role, Role::Assistant);
    EXPECT_TRUE(message.text.isEmpty());
    EXPECT_FALSE(message.isNote);
    // Comparing the whole record also proves that a new run has no progress, questions or finish
    // time yet.
    EXPECT_EQ(*message.work, (WozzleWork { .state = WozzleWork::State::Waiting, .taskID = QStringLiteral("task-7"),
                                           .startedAt = clock.now(), .routineID = routine }));
    // A waiting run already makes the agent busy, before any work is done.
    EXPECT_TRUE(store->isWozzleBusy(agent));
    EXPECT_FALSE(store->isWozzleBusy(QUuid::createUuid()));

    const QUuid nowhere = store->beginWork(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
    // beginWork returns a usable-looking id even when the chat does not exist, so a null check
    // cannot detect that; looking up the run does.
    EXPECT_FALSE(nowhere.isNull());
    EXPECT_FALSE(store->work(nowhere, agent));
}

TEST_F(ChatStoreWozzles, AppActionAnswersGoToTheNewestQuestion)
{
    const QUuid run = runAsking({ appAction(QStringLiteral("first")), appAction(QStringLiteral("second")) }, 3);
    store->answerAppAction(true, run, agent);
    EXPECT_EQ(states(run), (QList<AppState> { AppState::Asking, AppState::Allowed }));
    // The answer remembers how many progress lines came before it. The run has three, so the index
    // is 3 and the answer belongs after the last of them.
    EXPECT_EQ(store->work(run, agent)->appActions[1].lineIndex, 3);
    EXPECT_FALSE(find(agent).hasUnread);

    const QUuid dropped = runAsking({ appAction(QStringLiteral("a")), appAction(QStringLiteral("b"), AppState::Allowed),
                                      appAction(QStringLiteral("c")) });
    store->dropAppAction(dropped, agent);
    // Dropping removes both open questions, the first as well as the last, and keeps the one that
    // was already answered.
    EXPECT_EQ(states(dropped), QList<AppState> { AppState::Allowed });
}

TEST_F(ChatStoreWozzles, QuestionsMarkAHiddenAgentUnread)
{
    const QUuid run = runAsking({});
    store->setComputerPermission(ComputerPermission { .state = ComputerPermission::State::Allowed }, run, agent);
    // A permission that is already granted asks nothing of the user, so it does not call for
    // attention.
    EXPECT_FALSE(find(agent).hasUnread);
    // With no state given the permission is an open question, and that is what marks the hidden
    // chat unread.
    store->setComputerPermission(ComputerPermission { .app = QStringLiteral("Firefox") }, run, agent);
    EXPECT_EQ(store->work(run, agent)->computer, ComputerPermission { .app = QStringLiteral("Firefox") });
    EXPECT_TRUE(find(agent).hasUnread);
    store->setComputerPermission(std::nullopt, run, agent);
    EXPECT_FALSE(store->work(run, agent)->computer);

    store->setHomeOpen(true);
    store->setPage(HomePage::chat(agent));
    EXPECT_FALSE(find(agent).hasUnread);
    store->askAppAction(appAction(QStringLiteral("send")), run, agent);
    EXPECT_EQ(states(run), QList<AppState> { AppState::Asking });
    // The chat is on show in the open window, so the user sees the question as it arrives.
    EXPECT_FALSE(find(agent).hasUnread);
}

TEST_F(ChatStoreWozzles, FinishingARunKeepsAFinishTimeTheCallbackSet)
{
    const QUuid kept = runAsking({});
    store->finishWork(kept, agent, QStringLiteral("Done it."), [&](WozzleWork& work) {
        work.state = WozzleWork::State::Done;
        work.finishedAt = fixture::at(-60);
    });
    // The store fills in the finish time just when the callback leaves it unset, so a time known
    // from elsewhere survives.
    EXPECT_EQ(store->work(kept, agent)->finishedAt, fixture::at(-60));
    EXPECT_EQ(find(agent).messages.constLast().text, QStringLiteral("Done it."));
    EXPECT_TRUE(find(agent).hasUnread);

    clock.advance(1min);
    const QUuid stamped = runAsking({});
    store->finishWork(stamped, agent, QStringLiteral("Failed."), [](WozzleWork& work) { work.state = WozzleWork::State::Failed; });
    // This callback sets no time, so the run gets the current one. The minute added above keeps it
    // apart from the first run's time.
    EXPECT_EQ(store->work(stamped, agent)->finishedAt, clock.now());
    EXPECT_FALSE(store->isWozzleBusy(agent));

    // A message without a run is left alone.
    const QUuid line = *store->appendLine(QStringLiteral("line"), agent);
    // The id names a message without a work record. Neither the text nor the record may change, or
    // a wrong id could overwrite a line in the chat.
    store->finishWork(line, agent, QStringLiteral("changed"), [](WozzleWork&) { });
    EXPECT_EQ(find(agent).messages.constLast().text, QStringLiteral("line"));
}

TEST_F(ChatStoreWozzles, RunsLeftGoingAtQuitAreStoppedWithTheQuitLine)
{
    const QUuid working = runAsking({ appAction(QStringLiteral("a"), AppState::Allowed), appAction(QStringLiteral("b")) }, 4);
    store->setComputerPermission(ComputerPermission {}, working, agent);
    const QUuid done = runAsking({});
    store->finishWork(done, agent, QStringLiteral("All done."), [](WozzleWork& work) { work.state = WozzleWork::State::Done; });
    const QUuid waiting = store->beginWork(agent, QStringLiteral("later"), std::nullopt);
    // Copied before the stop, so that the finished run can be compared field by field afterwards.
    const WozzleWork doneBefore = *store->work(done, agent);

    // Puts an hour between the runs and the stop, so the finish time must come from the stop and
    // not from the start.
    clock.advance(1h);
    store->stopUnfinishedWork(WozzleCopy::stoppedAtQuit.toString());
    for (const QUuid& stopped : { working, waiting }) {
        const WozzleWork work = *store->work(stopped, agent);
        EXPECT_EQ(work.state, WozzleWork::State::Stopped);
        EXPECT_EQ(work.finishedAt, clock.now());
        // Keeps a stop caused by quitting apart from one the user asked for.
        EXPECT_FALSE(work.stoppedByUser);
    }
    const WozzleWork stopped = *store->work(working, agent);
    // The open question is closed as denied, since no one can answer it any more, while the
    // earlier approval stands. Its index of 4 matches the four progress lines.
    EXPECT_EQ(states(working), (QList<AppState> { AppState::Allowed, AppState::Denied }));
    EXPECT_EQ(stopped.appActions[1].lineIndex, 4);
    EXPECT_EQ(stopped.progress.size(), 4);
    // Unlike app questions, the computer permission is left exactly as it was.
    EXPECT_EQ(stopped.computer, ComputerPermission {});
    EXPECT_EQ(*store->work(done, agent), doneBefore);

    QStringList texts;
    const Chat chat = find(agent);
    for (const ConversationMessage& message : chat.messages)
        texts.append(message.text);
    // Stopped runs get the quit line as their text, in place and in order, and the finished run
    // between them keeps its own.
    EXPECT_EQ(texts, (QStringList { QStringLiteral("Stopped when Velkin quit."), QStringLiteral("All done."),
                                    QStringLiteral("Stopped when Velkin quit.") }));
    // One save, even when nothing was left going.
    EXPECT_TRUE(saves([&] { store->stopUnfinishedWork(WozzleCopy::stoppedAtQuit.toString()); }));
}

TEST_F(ChatStoreWozzles, DockingOnceAndUndockingWhatIsDocked)
{
    const QUuid plain = plainChat();
    EXPECT_TRUE(store->dock(agent));
    EXPECT_EQ(find(agent).dockedAt, clock.now());
    // The result says whether this call docked something, so a second call on the same agent gives
    // false, as do a plain chat and an unknown id.
    EXPECT_FALSE(store->dock(agent));
    EXPECT_FALSE(store->dock(plain));
    EXPECT_FALSE(store->dock(QUuid::createUuid()));
    ASSERT_EQ(store->dockedWozzles().size(), 1);
    EXPECT_EQ(store->dockedWozzles().constFirst().id, agent);

    EXPECT_TRUE(saves([&] { store->undock(agent); }));
    EXPECT_FALSE(find(agent).dockedAt);
    // Nothing is docked any more, so this call changes nothing and, unlike some calls above, asks
    // for no save.
    EXPECT_FALSE(saves([&] { store->undock(agent); }));
}

TEST_F(ChatStoreWozzles, TheRosterListsTheUnarchivedAgentsWithTheirRoutines)
{
    const QUuid archived = store->createWozzle(fixture::profile(QStringLiteral("Old"), QStringLiteral("Retired.")), false);
    store->archive(archived);
    const QUuid plain = plainChat();
    // The store does not keep the notes itself but asks this callback for them by chat id when the
    // roster is built.
    store->setRoutineNotes([this](const QUuid& id) {
        return id == agent ? QStringList { QStringLiteral("Every day at 9:00: check prices") } : QStringList();
    });
    // One entry is left out of three chats: the archived agent and the plain chat are skipped.
    EXPECT_EQ(store->wozzleRoster(), (QList<WozzleRosterEntry> { { QStringLiteral("Scout"), QStringLiteral("Finds things."),
                                                                   { QStringLiteral("Every day at 9:00: check prices") } } }));
    // wozzles() still counts the archived agent, so it is not a substitute for the roster.
    EXPECT_EQ(store->wozzles().size(), 2);

    // Turns a target into an agent's chat id. A plain chat, an unknown id and a new chat give an
    // empty result, so callers can use this to decide whether a turn goes to an agent.
    EXPECT_EQ(store->wozzleChatID(ChatTurnTarget::chat(agent)), agent);
    EXPECT_FALSE(store->wozzleChatID(ChatTurnTarget::chat(plain)));
    EXPECT_FALSE(store->wozzleChatID(ChatTurnTarget::chat(QUuid::createUuid())));
    EXPECT_FALSE(store->wozzleChatID(ChatTurnTarget::newChat()));
}

} // namespace
} // namespace velkin
