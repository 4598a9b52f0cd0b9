/*
 * Checks how a talk press, a click on a card's microphone, a change of activity and a drop decide
 * which agent's card listens and which chat the turn joins. The voice turn is replaced by hooks
 * that write to `calls`, while the store and the dock are real, so a test compares three things:
 * the log, the dock's listening chat and the count of listening changes. Starting a turn asks the
 * store for its target, which also shows that a follow-up was used up.
 */
#include "Home/Dock/CardFollowUps.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "TestSupport/FakeClock.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using State = WozzleWork::State;

// Hands the store a fixed list and drops what it saves, so a test starts from the same chats each
// time.
class StoredChats final : public ChatArchiving {
public:
    explicit StoredChats(QList<Chat> chats) : chats(std::move(chats)) { }
    QList<Chat> load() override { return chats; }
    void save(const QList<Chat>&) override { }
    QList<Chat> chats;
};

// Two finished agents (A, B) and a working one (C) in a real store and dock,
// beside a plain chat that an ordinary turn joins, and a voice turn that logs
// each call with the chat its turn went to.
class CardFollowUpsTest : public ::testing::Test {
protected:
    // The store is filled before the dock learns of the agents, and the counter is hooked up last,
    // so it counts from the test's first step.
    CardFollowUpsTest()
    {
        store.loadFromArchive();
        dock.update(agents);
        followUps.onListeningChanged = [this] { ++listeningChanges; };
    }

    QUuid id(int index) const { return agents[index].id; }
    // Letters follow the order of `agents`: index 0 is A, 1 is B, 2 is C. A target that is none of
    // these nor the plain chat reads "?".
    QString label(const ChatTurnTarget& target) const
    {
        for (int i = 0; i < agents.size(); ++i)
            if (target == ChatTurnTarget::chat(agents[i].id))
                return QString(QChar(char16_t(u'A' + i)));
        return target == ChatTurnTarget::chat(plain.id) ? u"plain"_s : u"?"_s;
    }
    QString listening() const
    {
        const std::optional<QUuid>& chatID = dock.listeningChatID();
        return chatID ? label(ChatTurnTarget::chat(*chatID)) : QString();
    }
    // Starts a turn and listens, as the voice turn does unless it refuses
    // the press (a permission missing, say) and starts nothing.
    std::function<void()> startTurn(QString name)
    {
        // A refused turn leaves the store alone, so a follow-up set for it is not taken here;
        // clearing it is left to the code under test. A turn that starts logs its target, as in
        // "press B".
        return [this, name] {
            isTurnListening = !refusesToListen;
            calls << name + u' ' + (refusesToListen ? u"refused"_s : label(store.startTurn()));
        };
    }
    std::function<void()> log(QString name)
    {
        return [this, name] { calls << name; };
    }
    // Brings a card to listening through its microphone, then clears the log and the count so the
    // test sees only what follows. A failed ASSERT ends this helper, not the test that called it.
    void listenTo(int index)
    {
        followUps.micTapped(id(index));
        ASSERT_EQ(listening(), label(ChatTurnTarget::chat(id(index))));
        calls.clear();
        listeningChanges = 0;
    }

    FakeClock clock;
    Chat plain = fixture::plainChat({ fixture::userMessage(u"Hello"_s) });
    QList<Chat> agents { fixture::agentChat({ fixture::runMessage(State::Done, u"Found it"_s) }),
        fixture::agentChat({ fixture::runMessage(State::Failed) }), fixture::agentChat({ fixture::runMessage(State::Working) }) };
    ChatStore store { { std::make_shared<StoredChats>(QList<Chat> { plain } + agents), clock, clock } };
    WozzleDock dock;
    QStringList calls;
    bool isTurnListening = false;
    bool refusesToListen = false;
    bool canUseMic = true;
    int listeningChanges = 0;
    // Comes after the store, the dock and the fields its hooks read, so it is built last and
    // destroyed first.
    CardFollowUps followUps { store, dock,
        { .press = startTurn(u"press"_s),
            .release = log(u"release"_s),
            .cancel = log(u"cancel"_s),
            .isListening = [this] { return isTurnListening; },
            .canUseMic = [this] { return canUseMic; },
            .pressMic = startTurn(u"mic"_s) } };
};

// B's run failed, which counts as finished too: its card takes the reply.
TEST_F(CardFollowUpsTest, ATalkPressWhileAFinishedAgentsCardShowsJoinsThatAgentAndTheCardListensUntilTheTurnMovesOn)
{
    dock.typing(QString(), id(1));
    followUps.hotkeyPressed();
    EXPECT_EQ(calls, QStringList { u"press B"_s });
    EXPECT_EQ(listening(), u"B"_s);
    EXPECT_TRUE(followUps.isListening());
    EXPECT_EQ(listeningChanges, 1);
    EXPECT_FALSE(store.followUpChatID());

    followUps.audioLevel(0.4);
    EXPECT_EQ(dock.audioLevel(), 0.4);
    followUps.activityChanged(BuddyMode::listening());
    EXPECT_EQ(listening(), u"B"_s);

    // Thinking means the turn has stopped hearing the user, so the card stops and the level falls
    // to 0. That is the second change; the later activities add none, and a level that arrives
    // with no card listening is not passed on.
    followUps.activityChanged(BuddyMode::thinking());
    EXPECT_EQ(listening(), QString());
    EXPECT_EQ(dock.audioLevel(), 0);
    EXPECT_EQ(listeningChanges, 2);
    followUps.activityChanged(BuddyMode::speaking());
    followUps.activityChanged(BuddyMode::followingCursor());
    followUps.audioLevel(0.7);
    EXPECT_EQ(dock.audioLevel(), 0);
    EXPECT_EQ(listeningChanges, 2);
    EXPECT_EQ(calls, QStringList { u"press B"_s });
}

// Each press starts a turn, leaves no card listening (one that listened
// stops) and no follow-up behind for a later turn.
TEST_F(CardFollowUpsTest, ATalkPressWithoutACardThatTakesAReplyOrThatDoesNotListenLeavesNoCardListening)
{
    // `listensFirst` is an index into `agents`. For 2, C's card listens by its microphone, the
    // talk press goes to the plain chat instead, and the one change counted is C stopping.
    const struct {
        const char* name;
        std::optional<int> listensFirst;
        bool refuses;
        QString turn;
        int listeningChanges;
    } cases[] = {
        { "no card shown", std::nullopt, false, u"press plain"_s, 0 },
        { "a working agent's card, which listened", 2, false, u"press plain"_s, 1 },
        { "the turn refuses to listen", 0, true, u"press refused"_s, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        listeningChanges = 0;
        if (c.listensFirst)
            listenTo(*c.listensFirst);
        followUps.audioLevel(0.5);
        refusesToListen = c.refuses;
        followUps.hotkeyPressed();
        EXPECT_EQ(calls, QStringList { c.turn });
        EXPECT_EQ(listening(), QString());
        EXPECT_EQ(dock.audioLevel(), 0);
        EXPECT_EQ(listeningChanges, c.listeningChanges);
        EXPECT_FALSE(store.followUpChatID());
        // Put back so that a later case can bring its card to listening.
        refusesToListen = false;
    }
}

TEST_F(CardFollowUpsTest, ACardsMicrophoneStartsItsFollowUpASecondClickEndsItAndAnotherCardTakesItOver)
{
    followUps.micTapped(id(0));
    EXPECT_EQ(calls, QStringList { u"mic A"_s });
    EXPECT_EQ(listening(), u"A"_s);

    // The second click only releases the turn. The card goes on listening until the activity
    // changes, which no one reports here.
    followUps.micTapped(id(0));
    EXPECT_EQ(calls, (QStringList { u"mic A"_s, u"release"_s }));
    EXPECT_EQ(listening(), u"A"_s);

    followUps.micTapped(id(1));
    EXPECT_EQ(calls.constLast(), u"mic B"_s);
    EXPECT_EQ(listening(), u"B"_s);
    EXPECT_FALSE(store.followUpChatID());

    // Dictation, the interview or the suggestion field has the microphone.
    canUseMic = false;
    calls.clear();
    followUps.micTapped(id(0));
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(listening(), u"B"_s);
}

// With no chat named, a drop applies to whichever card listens; with one named, only to that card.
// When nothing matches, the turn is left running and no hook is called.
TEST_F(CardFollowUpsTest, DroppingCancelsOnlyTheTurnOfTheListeningCard)
{
    followUps.drop(std::nullopt);
    followUps.drop(id(0));
    EXPECT_EQ(calls, QStringList());

    listenTo(0);
    followUps.drop(id(1));
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(listening(), u"A"_s);

    followUps.audioLevel(0.5);
    followUps.drop(id(0));
    EXPECT_EQ(calls, QStringList { u"cancel"_s });
    EXPECT_EQ(listening(), QString());
    EXPECT_EQ(dock.audioLevel(), 0);
    EXPECT_EQ(listeningChanges, 1);

    // Escape anywhere, or the listening card leaving the dock.
    listenTo(0);
    followUps.drop(std::nullopt);
    EXPECT_EQ(calls, QStringList { u"cancel"_s });
    EXPECT_EQ(listening(), QString());
}

// `pressMic` is left unset, so the click falls back on `press`. The card listens even though its
// chat is not in the empty store, since the hook reports a listening turn.
TEST(CardFollowUps, WithoutAMicrophoneHookTheMicrophoneStartsAnOrdinaryPress)
{
    FakeClock clock;
    ChatStore store { { std::make_shared<StoredChats>(QList<Chat>()), clock, clock } };
    WozzleDock dock;
    int presses = 0;
    CardFollowUps followUps { store, dock,
        { .press = [&] { ++presses; },
            .release = [] { },
            .cancel = [] { },
            .isListening = [] { return true; },
            .canUseMic = [] { return true; } } };
    const QUuid chatID = QUuid::createUuid();
    followUps.micTapped(chatID);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(dock.listeningChatID(), chatID);
}

} // namespace
} // namespace velkin
