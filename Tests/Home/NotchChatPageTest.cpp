/*
 * Checks how a chat page decides which messages to draw and where to stand. A chat opens on its
 * last sixty messages; the window grows backwards in steps of sixty, or far enough to reach a
 * saved reading position. The view reports scroll state to the model (positioned, scrolled up, the
 * top sentinel's place), and the model answers whether to load more, show the typing bubble or
 * sweep the jump ring. These reports have an order: no older messages load until the chat has been
 * marked as positioned.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

TEST_F(NotchStateTest, ALongChatPagesBackSixtyMessagesAtATime)
{
    // Fewer than sixty messages are drawn whole, so the window starts at 0.
    const Chat shortChat = longChat(59);
    EXPECT_EQ(model.windowStart(shortChat), 0);

    const Chat chat = longChat(150);
    show(chat);
    // 150 messages less the last sixty gives 90, then 30. The third step would reach -30 and stops
    // at 0.
    EXPECT_EQ(model.windowStart(chat), 90);
    model.loadOlderMessages(chat);
    EXPECT_EQ(model.windowStart(chat), 30);
    model.loadOlderMessages(chat);
    EXPECT_EQ(model.windowStart(chat), 0);
    QSignalSpy windows(&model, &NotchState::chatOldestLoadedChanged);
    // With the window at 0 there is nothing older, and the call must not send a change signal that
    // would have the page redone for nothing.
    model.loadOlderMessages(chat);
    EXPECT_EQ(windows.count(), 0);
}

TEST_F(NotchStateTest, OlderMessagesLoadOnlyNearTheTopOfAPositionedPage)
{
    const Chat chat = longChat(150);
    show(chat);
    // Half a point inside the limit: a sentinel above -300 is near enough, while exactly -300 is
    // not.
    model.setTopSentinelY(-299.5);
    EXPECT_FALSE(model.shouldLoadOlder(chat)) << "not positioned yet";
    model.setChatPositioned(chat.id);
    EXPECT_TRUE(model.shouldLoadOlder(chat));
    model.setTopSentinelY(-300);
    EXPECT_FALSE(model.shouldLoadOlder(chat));
    // Without a known place for the sentinel nothing loads, even though the chat is positioned.
    model.setTopSentinelY(std::nullopt);
    EXPECT_FALSE(model.shouldLoadOlder(chat));
    model.setTopSentinelY(0);
    // The sentinel is at 0, well within range, so only the load in progress holds back another
    // one.
    model.setLoadingOlder(true);
    EXPECT_FALSE(model.shouldLoadOlder(chat));
    model.setLoadingOlder(false);
    EXPECT_FALSE(model.shouldLoadOlder(longChat(59))) << "a chat already drawn whole";
}

TEST_F(NotchStateTest, TheTypingBubbleShowsWhileTheReplyInThisChatHasNoWordYet)
{
    const QUuid other = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("elsewhere")) }));
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    store->appendUser(QStringLiteral("question"), ChatTurnTarget::chat(chat));
    // The turn is already in the store, but the bubble waits until the activity is thinking.
    model.setActivity(BuddyMode::listening());
    EXPECT_FALSE(model.showsTypingBubble());
    model.setActivity(BuddyMode::thinking());
    EXPECT_TRUE(model.showsTypingBubble());

    // The reply now exists as a message without text. The bubble goes by the first word, not by
    // the message.
    const QUuid reply = store->beginAssistantMessage(chat);
    EXPECT_TRUE(model.showsTypingBubble()) << "an empty reply";
    store->updateAssistantMessage(reply, chat, QStringLiteral("Sure"));
    EXPECT_FALSE(model.showsTypingBubble());

    model.openChat(other);
    // Empties the reply again, so that the page on another chat is the only reason left for the
    // bubble not to show.
    store->updateAssistantMessage(reply, chat, QString());
    EXPECT_FALSE(model.showsTypingBubble()) << "the turn runs in another chat";
}

TEST_F(NotchStateTest, AChatReopensWhereTheUserWasReading)
{
    const Chat chat = longChat(300);
    show(chat);
    // Message 200 lies before the normal window of a 300-message chat, which starts at 240.
    // Restoring must widen the window to 200, or the message to return to would not be drawn.
    const QUuid reading = chat.messages.at(200).id;
    model.setChatPositioned(chat.id);
    model.setChatScrolledUp(true, chat.id);
    model.noteReading(chat.id, reading);

    EXPECT_EQ(model.restoreReadingPosition(chat.id), reading);
    EXPECT_EQ(model.windowStart(chat), 200);

    // Back at the bottom of another chat's page, this place is kept.
    model.setChatScrolledUp(false, QUuid::createUuid());
    EXPECT_EQ(model.readingPosition(chat.id), reading);
    // Reaching the bottom of this chat forgets its place, so it next opens at the newest message.
    model.setChatScrolledUp(false, chat.id);
    EXPECT_FALSE(model.readingPosition(chat.id));
}

TEST_F(NotchStateTest, AReadingPositionWhoseMessageIsGoneIsIgnored)
{
    const Chat chat = longChat(10);
    show(chat);
    // This id belongs to no message in the chat, as when the message read last has since been
    // removed. Restoring must return nothing instead of a target that cannot be found.
    model.noteReading(chat.id, QUuid::createUuid());
    EXPECT_FALSE(model.restoreReadingPosition(chat.id));
    model.chatViewDisappeared(chat.id);
    EXPECT_FALSE(model.readingPosition(QUuid::createUuid()));
}

TEST_F(NotchStateTest, TheJumpRingSweepsForTheUsersOwnMessagesWhileScrolledUp)
{
    model.chatMessageLanded(ConversationMessage::Role::User);
    EXPECT_EQ(model.jumpRingSweeps(), 0) << "at the bottom";
    // The chat id is a random one: the sweep depends on being scrolled up, not on which chat
    // reported it.
    model.setChatScrolledUp(true, QUuid::createUuid());
    model.chatMessageLanded(ConversationMessage::Role::User);
    advance(500);
    model.chatMessageLanded(ConversationMessage::Role::User);
    model.chatMessageLanded(ConversationMessage::Role::Assistant);
    // Two of the four messages count: the first came at the bottom and the last is the
    // assistant's.
    EXPECT_EQ(model.jumpRingSweeps(), 2);
    // The start time is that of the second sweep, 500 ms after the first, so a new message starts
    // the ring over.
    EXPECT_EQ(model.jumpRingStartedAt(), now());
}

TEST_F(NotchStateTest, TheScrollTargetIsTakenOnce)
{
    const Chat chat = longChat(5);
    show(chat);
    model.openResult(chat.messages.at(2).id);
    EXPECT_EQ(model.takeScrollTarget(), chat.messages.at(2).id);
    // Taking the target clears it, so a later layout of the page does not scroll the user back
    // there.
    EXPECT_FALSE(model.takeScrollTarget());
}

} // namespace
} // namespace velkin
