/*
 * Tests the life of a turn in the chat store, from choosing a chat to cleaning up after the reply.
 * startTurn names a target, appendUser writes the user line there and makes that chat the turn's
 * chat, and beginAssistantMessage adds an empty placeholder that updates fill and
 * finishAssistantMessage completes. endTurn then removes or marks the placeholders that were left
 * unfinished. The tests also cover notes, which follow their own rules for choosing a chat, and
 * the history built from finished exchanges. Pages and unread marks depend on whether the home
 * window is open, so many tests set that first.
 */
#include "ChatStoreFixture.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include "Core/Chats/HomePrinters.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Adds a helper that reduces a chat to its message texts.
class ChatStoreTurns : public ChatStoreFixture {
protected:
    // Texts in message order. A placeholder without text appears as an empty string, so comparing
    // the list also checks how many messages there are.
    QStringList texts(const QUuid& chatID) const
    {
        QStringList result;
        const Chat chat = find(chatID);
        for (const ConversationMessage& message : chat.messages)
            result.append(message.text);
        return result;
    }
};

TEST_F(ChatStoreTurns, AUserLineIsTrimmedAndABlankOneWritesNothing)
{
    // appendUser returns an empty result when it writes nothing, so dereferencing it is right just
    // for text that is not blank.
    const QUuid id = *store->appendUser(QStringLiteral("  hello \n"), ChatTurnTarget::newChat());
    EXPECT_EQ(texts(id), QStringList { QStringLiteral("hello") });
    EXPECT_EQ(find(id).messages.constFirst().role, Role::User);
    EXPECT_EQ(find(id).messages.constFirst().timestamp, clock.now());
    EXPECT_EQ(store->turnChatID(), id);

    // Clears the turn chat first; otherwise the last check could not tell whether the blank line
    // had started a turn.
    store->endTurn();
    EXPECT_FALSE(store->appendUser(QStringLiteral("  \n "), ChatTurnTarget::newChat()));
    EXPECT_EQ(store->chats().size(), 1);
    EXPECT_FALSE(store->turnChatID());
}

TEST_F(ChatStoreTurns, ATurnJoinsTheRecentChatOrStartsANewOneThatShowsInTheOpenWindow)
{
    const QUuid first = plainChat();
    store->endTurn();
    EXPECT_EQ(store->startTurn(), ChatTurnTarget::chat(first));
    // The chat's last line is now 30 minutes old, which is enough for startTurn to stop treating
    // it as recent.
    clock.advance(30min);
    // The target is a choice and not yet a chat: the new chat appears when appendUser is given a
    // line for it.
    const ChatTurnTarget target = store->startTurn();
    EXPECT_TRUE(target.isNewChat());

    store->setHomeOpen(true);
    const QUuid second = *store->appendUser(QStringLiteral("again"), target);
    EXPECT_NE(second, first);
    EXPECT_EQ(store->chats().constFirst().id, second);
    EXPECT_EQ(store->page(), HomePage::chat(second));

    // Under Settings the new chat waits until Settings closes.
    store->setPage(HomePage::settings());
    const QUuid third = *store->appendUser(QStringLiteral("and again"), ChatTurnTarget::newChat());
    EXPECT_EQ(store->page(), HomePage::settings());
    // The new chat replaces the page that Settings will return to, while Settings itself stays in
    // view.
    EXPECT_EQ(store->pageBeforeSettings(), HomePage::chat(third));
}

TEST_F(ChatStoreTurns, ATargetWhoseChatWasDeletedGetsANewChat)
{
    const QUuid gone = plainChat();
    store->deleteChat(gone);
    // A target may be held while its chat is deleted. The user's line must not be lost then, so it
    // goes into a new chat with a new id.
    const QUuid fresh = *store->appendUser(QStringLiteral("hi"), ChatTurnTarget::chat(gone));
    EXPECT_NE(fresh, gone);
    EXPECT_EQ(store->chats().size(), 1);
}

TEST_F(ChatStoreTurns, AFollowUpAgentChatTakesTheNextTurnOnce)
{
    const QUuid agent = store->createWozzle(fixture::profile(), false);
    const QUuid plain = plainChat();
    store->setFollowUpChatID(agent);
    EXPECT_EQ(store->startTurn(), ChatTurnTarget::chat(agent));
    EXPECT_FALSE(store->followUpChatID());
    // The first startTurn used up the follow-up, so the second falls back to the recent plain
    // chat.
    EXPECT_EQ(store->startTurn(), ChatTurnTarget::chat(plain));

    // A follow-up naming an archived agent, a plain chat or nothing is dropped.
    for (const QUuid& dropped : { plain, QUuid::createUuid() }) {
        store->setFollowUpChatID(dropped);
        // The plain chat is the answer here whether or not the id was honoured, so the real
        // evidence is the next line: the follow-up has been cleared.
        EXPECT_EQ(store->startTurn(), ChatTurnTarget::chat(plain));
        EXPECT_FALSE(store->followUpChatID());
    }
    store->setFollowUpChatID(agent);
    // Archiving comes after the follow-up is set, so a choice that was valid when made must still
    // be dropped by the time the turn starts.
    store->archive(agent);
    EXPECT_EQ(store->startTurn(), ChatTurnTarget::chat(plain));
    EXPECT_FALSE(store->followUpChatID());
}

TEST_F(ChatStoreTurns, AStartingTurnDetachesThePreviousOne)
{
    plainChat();
    EXPECT_TRUE(store->turnChatID());
    // From here until the next user line no chat belongs to a turn, so the old turn's chat is not
    // mistaken for the new one's.
    store->startTurn();
    EXPECT_FALSE(store->turnChatID());
}

TEST_F(ChatStoreTurns, AStreamedReplyIsANoteUntilFinishedAndMarksAHiddenChatUnread)
{
    const QUuid id = plainChat(QStringLiteral("question"));
    const QUuid reply = store->beginAssistantMessage(id);
    store->updateAssistantMessage(reply, id, QStringLiteral("Part"));
    EXPECT_TRUE(find(id).messages.constLast().isNote);
    // A note is left out of the history, so the question has no answer yet and makes no exchange.
    // A half-written reply therefore cannot reach the history.
    EXPECT_TRUE(store->history(id).isEmpty());
    EXPECT_FALSE(find(id).hasUnread);

    // The final text replaces the streamed part and is not added to it: "Part" becomes "Part and
    // the rest." This is also the moment when the chat turns unread, as the update did not mark
    // it.
    store->finishAssistantMessage(reply, id, QStringLiteral("Part and the rest."));
    const ConversationMessage finished = find(id).messages.constLast();
    EXPECT_FALSE(finished.isNote);
    EXPECT_EQ(finished.text, QStringLiteral("Part and the rest."));
    EXPECT_TRUE(find(id).hasUnread);
    EXPECT_EQ(store->history(id), (QList<ConversationTurn> { { QStringLiteral("question"), QStringLiteral("Part and the rest.") } }));

    // Seen on screen: no mark.
    store->markRead(id);
    store->setHomeOpen(true);
    // The window has to be open and on this chat; then the finished reply counts as read at once.
    store->setPage(HomePage::chat(id));
    const QUuid second = store->beginAssistantMessage(id);
    store->finishAssistantMessage(second, id, QStringLiteral("More."));
    EXPECT_FALSE(find(id).hasUnread);
}

TEST_F(ChatStoreTurns, FinishingAReplyInADeletedChatChangesNothing)
{
    const QUuid id = plainChat();
    const QUuid reply = store->beginAssistantMessage(id);
    // The reply id outlives its chat, as happens when the user deletes a chat while the answer is
    // still arriving.
    store->deleteChat(id);
    settle();
    // The deletion itself saves and signals, so both records are reset to leave nothing but the
    // effect of the late finish.
    archive->saves.clear();
    chatsChanges = 0;
    store->finishAssistantMessage(reply, id, QStringLiteral("late"));
    settle();
    EXPECT_EQ(chatsChanges, 0);
    EXPECT_TRUE(archive->saves.isEmpty());
}

TEST_F(ChatStoreTurns, EndingATurnRemovesTheRepliesThatNeverGotTextAndMarksTheOnesCutShort)
{
    const QUuid id = plainChat(QStringLiteral("question"));
    // Five placeholders in one turn cover the cases that endTurn has to tell apart: no text, white
    // space alone, partial text, held, and finished.
    const QUuid empty = store->beginAssistantMessage(id);
    const QUuid blank = store->beginAssistantMessage(id);
    store->updateAssistantMessage(blank, id, QStringLiteral(" \n"));
    const QUuid streamed = store->beginAssistantMessage(id);
    store->updateAssistantMessage(streamed, id, QStringLiteral("Half a"));
    const QUuid held = store->beginAssistantMessage(id);
    // Holding exempts a placeholder from the clean-up, so it survives without any text and shows
    // up below as the empty string.
    store->holdPlaceholder(held);
    const QUuid finished = store->beginAssistantMessage(id);
    store->finishAssistantMessage(finished, id, QStringLiteral("Done."));

    store->endTurn();
    QList<QUuid> left;
    const Chat chat = find(id);
    for (const ConversationMessage& message : chat.messages)
        left.append(message.id);
    EXPECT_FALSE(left.contains(empty));
    EXPECT_FALSE(left.contains(blank));
    EXPECT_TRUE(left.contains(streamed));
    EXPECT_TRUE(left.contains(held));
    EXPECT_TRUE(left.contains(finished));
    EXPECT_FALSE(store->turnChatID());
    // The partial reply keeps its words and gains the ending, "Half a" becoming "Half a … (cut
    // short)", while the finished one stays as it was.
    EXPECT_EQ(texts(id), QStringList({ QStringLiteral("question"), QStringLiteral("Half a \u2026 (cut short)"),
                             QString(), QStringLiteral("Done.") }));
}

// The file never holds a reply that looks finished while it was still
// streaming, nor an empty one: a quit or crash at that moment leaves the
// partial reply marked as cut short, and no placeholder without text.
TEST_F(ChatStoreTurns, AReplyStillStreamingIsSavedAsCutShortAndAnEmptyOneNotAtAll)
{
    const QUuid id = plainChat(QStringLiteral("question"));
    store->beginAssistantMessage(id);
    const QUuid streamed = store->beginAssistantMessage(id);
    store->updateAssistantMessage(streamed, id, QStringLiteral("Half a"));
    // Saves in the middle of the turn, with one empty and one partial placeholder still open.
    store->saveNow();
    QStringList saved;
    for (const ConversationMessage& message : archive->stored().constFirst().messages)
        saved.append(message.text);
    // Three live messages become two in the file. The clean-up is done on what is saved, not on
    // the chat in memory, which the next check shows unchanged.
    EXPECT_EQ(saved, QStringList({ QStringLiteral("question"), QStringLiteral("Half a \u2026 (cut short)") }));
    EXPECT_EQ(texts(id), QStringList({ QStringLiteral("question"), QString(), QStringLiteral("Half a") }))
        << "the live chat keeps streaming";

    store->finishAssistantMessage(streamed, id, QStringLiteral("Half a day."));
    store->endTurn();
    store->saveNow();
    // The ending written by the earlier save must not leak into the final text, so the finished
    // reply replaces it in the file.
    EXPECT_EQ(archive->stored().constFirst().messages.constLast().text, QStringLiteral("Half a day."));
    EXPECT_EQ(texts(id), QStringList({ QStringLiteral("question"), QStringLiteral("Half a day.") }));
}

TEST_F(ChatStoreTurns, RemovingTheLastMessageDeletesAPlainChatButNeverAnAgentChat)
{
    // The reply placeholder of a turn whose user line was taken back is the
    // chat's only message: ending the turn takes the chat with it.
    const QUuid plain = plainChat();
    const QUuid userLine = find(plain).messages.constFirst().id;
    store->setHomeOpen(true);
    store->setPage(HomePage::chat(plain));
    store->beginAssistantMessage(plain);
    // Takes the user line back while the placeholder is still there, so the chat is not yet empty
    // and must survive this call.
    store->removeMessages({ userLine }, plain);
    EXPECT_EQ(find(plain).messages.size(), 1);
    store->endTurn();
    EXPECT_FALSE(store->chat(plain));
    // The deleted chat was the one on show, so the page falls back to the empty one and does not
    // keep pointing at a missing id.
    EXPECT_EQ(store->page(), HomePage::empty());

    const QUuid agent = store->createWozzle(fixture::profile(), false);
    const QUuid line = *store->appendLine(QStringLiteral("hello"), agent);
    store->removeMessages({ line }, agent);
    EXPECT_TRUE(store->chat(agent));
    // An agent chat also carries the agent's profile, so it stays even with no messages.
    EXPECT_TRUE(find(agent).messages.isEmpty());
}

TEST_F(ChatStoreTurns, ANoteGoesToTheGivenChatOrWhereTheNoteRuleSays)
{
    // Nothing at all, window closed: a new chat, the page untouched, unread.
    const QUuid first = store->appendNote(QStringLiteral("  spoken  "), std::nullopt);
    // Unlike a user line, a note is stored with its spaces as given.
    EXPECT_EQ(texts(first), QStringList { QStringLiteral("  spoken  ") });
    EXPECT_TRUE(find(first).messages.constFirst().isNote);
    EXPECT_TRUE(find(first).hasUnread);
    EXPECT_EQ(store->page(), HomePage::empty());
    // A note does not start a turn, so no turn chat is set even though it created the chat.
    EXPECT_FALSE(store->turnChatID());

    // An empty text is written too, into the latest plain chat.
    EXPECT_EQ(store->appendNote({}, std::nullopt), first);
    EXPECT_EQ(texts(first).size(), 2);

    // Window open on the empty page with no plain chat: the new chat shows.
    store->removeAll();
    store->setHomeOpen(true);
    // The id belongs to no chat and is treated like a missing one. The new chat is on show at
    // once, so it is not marked unread, unlike the first one above.
    const QUuid shown = store->appendNote(QStringLiteral("hi"), QUuid::createUuid());
    EXPECT_EQ(store->page(), HomePage::chat(shown));
    EXPECT_FALSE(find(shown).hasUnread);
}

TEST_F(ChatStoreTurns, AUserLineBringsAnArchivedChatBackANoteDoesNot)
{
    const QUuid id = plainChat();
    store->archive(id);
    store->appendNote(QStringLiteral("note"), id);
    // The note is written into the archived chat without bringing it back; it takes the user's own
    // line to do that.
    EXPECT_TRUE(find(id).archivedAt);
    store->appendUser(QStringLiteral("back"), ChatTurnTarget::chat(id));
    EXPECT_FALSE(find(id).archivedAt);
}

TEST_F(ChatStoreTurns, HistoryGivesTheLastTwentyExchanges)
{
    const QUuid id = plainChat(QStringLiteral("q0"));
    for (int pair = 0; pair < 30; ++pair) {
        // plainChat has already written "q0", so the first round adds just its answer.
        if (pair > 0)
            store->appendUser(QStringLiteral("q%1").arg(pair), ChatTurnTarget::chat(id));
        const QUuid reply = store->beginAssistantMessage(id);
        store->finishAssistantMessage(reply, id, QStringLiteral("a%1").arg(pair));
    }
    // A question whose reply is still an empty placeholder must neither appear in the history nor
    // use up one of the twenty places.
    store->appendUser(QStringLiteral("pending"), ChatTurnTarget::chat(id));
    store->beginAssistantMessage(id);
    const QList<ConversationTurn> history = store->history(id);
    ASSERT_EQ(history.size(), 20);
    // Thirty exchanges, q0 to q29, less the ten oldest leaves q10 to q29.
    EXPECT_EQ(history.constFirst(), (ConversationTurn { QStringLiteral("q10"), QStringLiteral("a10") }));
    EXPECT_EQ(history.constLast(), (ConversationTurn { QStringLiteral("q29"), QStringLiteral("a29") }));
    // An unknown chat has an empty history, so callers need no separate check.
    EXPECT_TRUE(store->history(QUuid::createUuid()).isEmpty());
}

} // namespace
} // namespace velkin
