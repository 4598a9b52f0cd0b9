/*
 * Checks the rows of the open chat's messages, of which the list holds a window that starts with
 * the newest sixty and grows backwards. A test shows a chat, changes it through the store or moves
 * the page's top into sight, and compares the recorded signals with the rows. Older messages
 * arrive only after the event loop has turned, so `fetch()` waits for them. Other tests cover
 * streaming, switching chats, reading roles from QML and the cost of reading a long chat.
 */
#include "Home/Chat/ChatMessagesModel.h"

#include "TestSupport/ModelSignals.h"
#include "NotchStateFixture.h"

#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace velkin {
namespace {

class ChatMessagesModelTest : public NotchStateTest {
protected:
    ChatMessagesModelTest()
    {
        messages = std::make_unique<ChatMessagesModel>(
            ChatMessagesModel::Dependencies { model, clock, Calendar(QTimeZone::utc()) });
        seen = std::make_unique<ModelSignals>(*messages);
    }

    QVariant at(int row, ChatMessagesModel::Role role) const { return messages->data(messages->index(row), role); }

    // The positioned page's top comes into sight: a page lands on the next
    // turn of the event loop, and counts as on its way for one turn more, so
    // the list's next steps ask for none.
    void fetch()
    {
        // Call this only with a chat open and older messages left: the current chat is
        // dereferenced, and the row count is expected to change. The second move of the top, while
        // a page is on its way, must not ask for another.
        const int before = messages->rowCount();
        model.setChatPositioned(model.currentChat()->id);
        messages->topMovedTo(0);
        messages->topMovedTo(10);
        EXPECT_TRUE(runUntil([&] { return !model.isLoadingOlder(); }));
        EXPECT_NE(messages->rowCount(), before);
    }
    // The window's start is an index into the chat's messages, so 0 means its first message is
    // already shown.
    bool hasOlder() const { return model.currentChat() && model.windowStart(*model.currentChat()) > 0; }
    QString idText(const QUuid& id) const { return id.toString(QUuid::WithoutBraces); }
    // Gives back the store's own chat, not a copy, because a copy would share the message list and
    // spoil the check for sharing. The chat must exist, as the search result is not checked.
    const Chat& stored(const QUuid& chatID) const
    {
        const QList<Chat>& chats = store->chats();
        return *std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == chatID; });
    }

    // Declared before its recorder, so it outlives it.
    std::unique_ptr<ChatMessagesModel> messages;
    std::unique_ptr<ModelSignals> seen;
};

TEST_F(ChatMessagesModelTest, ALongChatOpensOnItsNewestSixtyAndFetchesSixtyOlderAtATime)
{
    const Chat chat = longChat(1000);
    show(chat);
    EXPECT_EQ(messages->chatID(), idText(chat.id));
    EXPECT_EQ(seen->take(), QStringList { QStringLiteral("insert 0-59") });
    // Of 1000 messages the newest sixty are 940 to 999, and each one's text is its number.
    EXPECT_EQ(at(0, ChatMessagesModel::MessageIDRole), idText(chat.messages[940].id));
    EXPECT_EQ(at(59, ChatMessagesModel::TextRole), QStringLiteral("999"));
    EXPECT_EQ(ChatMessagesModel::MessageIDRole, Qt::UserRole + 1);

    // A top 300 points above the visible area is not near enough.
    model.setChatPositioned(chat.id);
    messages->topMovedTo(-300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen->take().isEmpty());

    int fetches = 0;
    while (hasOlder()) {
        fetch();
        ++fetches;
        // After fetch n the window would start at 1000 - 60 * (n + 1): 880 after the first, 40
        // after the fifteenth. The sixteenth gives -20, so only the 40 messages left are inserted.
        const int first = 1000 - 60 * (fetches + 1);
        const QString inserted = first < 0 ? QStringLiteral("insert 0-39") : QStringLiteral("insert 0-59");
        // An ASSERT, because a fetch that brought nothing would leave older messages and the loop
        // would never end.
        ASSERT_EQ(seen->take(), QStringList { inserted }) << "fetch " << fetches;
    }
    EXPECT_EQ(fetches, 16);
    EXPECT_EQ(messages->rowCount(), 1000);
    EXPECT_EQ(at(0, ChatMessagesModel::TextRole), QStringLiteral("0"));
    messages->topMovedTo(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen->take().isEmpty());
}

// The rows are small records made from the window alone: reading them
// leaves the store the only holder of the chat's messages, so the store's
// next change copies nothing.
TEST_F(ChatMessagesModelTest, ALongChatIsNeverCopiedWholeToBeRead)
{
    for (const int length : { 200, 1000 }) {
        SCOPED_TRACE(length);
        const QUuid chat = show(longChat(length));
        // The test's own copy of what was loaded goes.
        archive->chats.clear();
        ASSERT_EQ(messages->rowCount(), 60);
        const QList<int> roles = messages->roleNames().keys();
        for (int row = 0; row < messages->rowCount(); ++row) {
            for (const int role : roles)
                messages->data(messages->index(row), role);
        }
        fetch();
        EXPECT_EQ(messages->rowCount(), 120);
        // A Qt list is detached when no one else shares its data. Had the model kept a copy, the
        // store's next append would have to copy all the messages first.
        EXPECT_TRUE(stored(chat).messages.isDetached());
    }
}

TEST_F(ChatMessagesModelTest, AStreamedReplyArrivesAsOneRowThatChanges)
{
    const QUuid chat = show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")) }));
    seen->take();
    const QUuid reply = store->beginAssistantMessage(chat);
    EXPECT_TRUE(seen->take().isEmpty()) << "a reply without a word has no row";
    store->updateAssistantMessage(reply, chat, QStringLiteral("Hel"));
    store->updateAssistantMessage(reply, chat, QStringLiteral("Hello"));
    store->finishAssistantMessage(reply, chat, QStringLiteral("Hello there"));
    // The first words bring the row in and later ones change it in place; finishing changes its
    // note flag too. The user's message above stays last in its group, as the reply has another
    // sender.
    EXPECT_EQ(seen->take(),
        (QStringList { QStringLiteral("insert 1-1"), QStringLiteral("change 1 [text]"),
            QStringLiteral("change 1 [text isNote]") }));
    EXPECT_FALSE(at(1, ChatMessagesModel::IsUserRole).toBool());
    EXPECT_TRUE(at(0, ChatMessagesModel::IsLastInGroupRole).toBool());
}

TEST_F(ChatMessagesModelTest, TheNewestPageMovesOnAsMessagesArrive)
{
    const QUuid chat = show(longChat(100));
    seen->take();
    store->appendUser(QStringLiteral("one more"), ChatTurnTarget::chat(chat));
    // The window slides from messages 40-99 to 41-100 and keeps its sixty rows: the oldest leaves,
    // the new one enters at 59. Row 58 is no longer last in its group, since the user's new
    // message follows it.
    EXPECT_EQ(seen->take(),
        (QStringList { QStringLiteral("remove 0-0"), QStringLiteral("insert 59-59"),
            QStringLiteral("change 58 [isLastInGroup]") }));
    EXPECT_EQ(at(59, ChatMessagesModel::TextRole), QStringLiteral("one more"));
}

TEST_F(ChatMessagesModelTest, AnotherPageReplacesTheRowsWithoutAReset)
{
    const QUuid first = show(longChat(3));
    const QUuid second = show(longChat(2));
    // The old rows are removed before the new ones are inserted, so the signals never mix two
    // chats.
    EXPECT_EQ(seen->take(),
        (QStringList { QStringLiteral("insert 0-2"), QStringLiteral("remove 0-2"), QStringLiteral("insert 0-1") }));
    EXPECT_EQ(messages->chatID(), idText(second));
    model.showEmptyState();
    EXPECT_EQ(seen->take(), QStringList { QStringLiteral("remove 0-1") });
    EXPECT_EQ(messages->chatID(), QString());
    messages->topMovedTo(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen->take().isEmpty()) << "no chat, no page";
    model.openChat(first);
    EXPECT_EQ(messages->rowCount(), 3);
}

TEST_F(ChatMessagesModelTest, QMLDelegatesReadEveryRoleWithoutAWarning)
{
    // Two rows of 20 points fit the 300-point list, so it creates both delegates; a ListView makes
    // none for rows far out of sight.
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("hi")),
        fixture::assistantMessage(QStringLiteral("hello"), 5) }));
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    const auto view = viewFromText(engine, R"(
import QtQuick
import Velkin.Home

ListView {
    id: list
    required property ChatMessagesModel messages
    property var seen: []
    width: 300
    height: 300
    model: messages
    delegate: Item {
        width: 300
        height: 20
        required property string messageID
        required property bool isUser
        required property string text
        required property date timestamp
        required property bool dividerAbove
        required property string dividerLabel
        required property bool isLastInGroup
        required property int spacingAbove
        required property bool isNote
        required property bool isSystemLine
        required property bool isRunRecord
        required property date thumbsUpAt
        Component.onCompleted: list.seen.push((isUser ? "user " : "agent ") + text)
    }
}
)",
        { { QStringLiteral("messages"), QVariant::fromValue(messages.get()) } });
    EXPECT_EQ(view->property("seen").toStringList(),
        (QStringList { QStringLiteral("user hi"), QStringLiteral("agent hello") }));
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(ChatMessagesModelTest, RowsCarryTheirDividerGroupAndBadge)
{
    // The messages stand at 0, 7200 and 7400 seconds, so the second comes two hours after the
    // first and gets a divider of its own. The agent's message is given a thumbs-up as well, to
    // show that the row leaves it out.
    ConversationMessage acknowledged = fixture::userMessage(QStringLiteral("and this"), 7200);
    acknowledged.thumbsUpAt = fixture::at(7300);
    ConversationMessage agentsOwn = fixture::assistantMessage(QStringLiteral("on it"), 7400);
    agentsOwn.thumbsUpAt = fixture::at(7500);
    show(fixture::plainChat({ fixture::userMessage(QStringLiteral("first")), acknowledged, agentsOwn }));
    ASSERT_EQ(messages->rowCount(), 3);
    EXPECT_TRUE(at(0, ChatMessagesModel::DividerAboveRole).toBool());
    EXPECT_EQ(at(0, ChatMessagesModel::DividerLabelRole), QStringLiteral("Today 9:00 AM"));
    EXPECT_TRUE(at(1, ChatMessagesModel::DividerAboveRole).toBool()) << "two hours later";
    EXPECT_EQ(at(1, ChatMessagesModel::SpacingAboveRole), 14);
    EXPECT_EQ(at(1, ChatMessagesModel::ThumbsUpAtRole), fixture::at(7300));
    EXPECT_FALSE(at(2, ChatMessagesModel::ThumbsUpAtRole).toDateTime().isValid()) << "an agent's own message";
}

} // namespace
} // namespace velkin
