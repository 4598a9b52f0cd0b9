#include "NotchStateFixture.h"
#include "ViewTree.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Home/Chat/ChatPagePresenter.h"
#include "Home/Chat/HomeLists.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace velkin {
namespace {

// The chat page live in a window: its list scrolls, pages and follows as it
// does on screen.
class ChatPageViewTest : public NotchStateTest {
protected:
    ChatPageViewTest()
    {
        ensureQuickApplication();
        model.setFinishedHomeTour(true);
        window.resize(1000, 700);
        window.show();
    }

    void open()
    {
        page = Views::make(engine, QStringLiteral("Home"), QStringLiteral("ChatPage"),
            { { QStringLiteral("state"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                { QStringLiteral("messages"), QVariant::fromValue(lists.messages()) },
                { QStringLiteral("drawsFieldAsText"), false } });
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        list = page->findChild<QQuickItem*>(QStringLiteral("messageList"));
        ASSERT_NE(list, nullptr);
        settle();
    }

    void settle()
    {
        for (int turn = 0; turn < 6; ++turn)
            QCoreApplication::processEvents();
    }

    double contentY() const { return list->property("contentY").toDouble(); }
    void scrollTo(double y)
    {
        list->setProperty("contentY", y);
        settle();
    }
    double top() const { return list->property("originY").toDouble(); }
    double fromBottom() const { return list->property("fromBottom").toDouble(); }
    // The next frame of a glide, `milliseconds` on.
    void glide(int milliseconds)
    {
        advance(milliseconds);
        frames.tick();
        settle();
    }
    int count() const { return list->property("count").toInt(); }
    // Where the row of `message` is, in the list's visible area; NaN while
    // it has no delegate.
    double rowY(const QUuid& message) const
    {
        const QString id = message.toString(QUuid::WithoutBraces);
        const auto* content = list->property("contentItem").value<QQuickItem*>();
        for (const QQuickItem* row : content->childItems()) {
            if (row->property("messageID").toString() == id)
                return row->y() - contentY();
        }
        return std::nan("");
    }
    bool jumpButtonShown() const { return page->findChild<QQuickItem*>(QStringLiteral("jumpButton"))->isVisible(); }

    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
    HomeLists lists { { model, clock, Calendar(QTimeZone::utc()) } };
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
    QQuickItem* list = nullptr;
};

TEST_F(ChatPageViewTest, AScrollToTheTopPagesOlderMessagesInWithoutMovingTheRowBeingRead)
{
    const Chat chat = longChat(200);
    show(chat);
    open();
    EXPECT_EQ(count(), 60) << "the newest page only, however long the list stays at the bottom";
    EXPECT_FALSE(model.isChatScrolledUp());
    EXPECT_FALSE(jumpButtonShown());

    // Each scroll to the top brings the next page, the last one short; the
    // oldest row loaded before stays where the user read it.
    for (const int loaded : { 120, 180, 200 }) {
        // The row at the top once the user has reached it, before the
        // older page comes in.
        list->setProperty("contentY", top());
        const QUuid reading = chat.messages.at(200 - count()).id;
        const double before = rowY(reading);
        ASSERT_FALSE(std::isnan(before));
        ASSERT_TRUE(runUntil([&] { return count() == loaded; })) << "stuck at " << count() << " rows";
        settle();
        EXPECT_NEAR(rowY(reading), before, 1) << loaded << " rows: the row read stays where it was";
    }
    EXPECT_TRUE(model.isChatScrolledUp());
    EXPECT_TRUE(jumpButtonShown());

    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(ChatPageViewTest, AReplyStreamingAtTheBottomIsFollowed)
{
    const QUuid chat = show(longChat(100));
    open();
    const QUuid reply = store->beginAssistantMessage(chat);
    store->updateAssistantMessage(reply, chat, QStringLiteral("line\n").repeated(30));
    settle();
    EXPECT_FALSE(model.isChatScrolledUp()) << "followed to the bottom";
    EXPECT_FALSE(jumpButtonShown());
    EXPECT_EQ(warnings.take(), QStringList());
}

// A message whose text changes under its links, as a streamed reply's
// does piece by piece and as it is replaced by a shorter one: each link is
// measured within the text the bubble lays out now, never past it.
TEST_F(ChatPageViewTest, AMessagesLinksAreMeasuredWithinItsTextAsItChanges)
{
    ChatPagePresenter presenter;
    const QString words = QStringLiteral("many words ").repeated(30);
    auto bubble = Views::make(engine, QStringLiteral("Home"), QStringLiteral("MessageBubble"),
        { { QStringLiteral("presenter"), QVariant::fromValue(&presenter) }, { QStringLiteral("isUser"), false },
            { QStringLiteral("text"), QStringLiteral("See") }, { QStringLiteral("isLastInGroup"), true } });
    bubble->setParentItem(window.contentItem());
    bubble->setWidth(400);
    settle();
    const LogCapture log;
    for (const QString& text : { words + QStringLiteral("https://a.example/one and https://b.example/a/longer/path"),
             QStringLiteral("See https://c.example"), words + QStringLiteral("https://d.example/at/the/end"),
             QStringLiteral("Done") }) {
        bubble->setProperty("text", text);
        settle();
    }
    EXPECT_EQ(log.lines().filter(QStringLiteral("QTextCursor")), QStringList());
    EXPECT_EQ(warnings.take(), QStringList());
}

// Messages that come after the page opened join its list: a chat drawn at
// its newest page keeps showing the newest 60, the oldest making room; a
// chat paged back keeps its longer window and grows.
TEST_F(ChatPageViewTest, MessagesAddedAfterThePageOpenedJoinItsList)
{
    const QUuid chat = show(longChat(100));
    open();
    const auto lastRow = [&] {
        return lists.messages()->rows().isEmpty() ? QString() : lists.messages()->rows().constLast().messageID;
    };
    const auto add = [&](const QString& text) {
        advance(1000);
        store->appendUser(text, ChatTurnTarget::chat(chat));
        settle();
        // The list follows the newest message in a short glide.
        glide(250);
        return store->chat(chat)->messages.constLast().id.toString(QUuid::WithoutBraces);
    };

    for (const QString& text : { QStringLiteral("one more"), QStringLiteral("and another") }) {
        const QString added = add(text);
        EXPECT_EQ(lastRow(), added);
        EXPECT_EQ(count(), 60) << "the newest page";
        EXPECT_NEAR(fromBottom(), 0, 1) << "followed to the bottom";
    }

    scrollTo(top());
    ASSERT_TRUE(runUntil([&] { return count() == 102; })) << "stuck at " << count() << " rows";
    const QString added = add(QStringLiteral("while reading further up"));
    EXPECT_EQ(lastRow(), added);
    EXPECT_EQ(count(), 103) << "the paged window keeps its oldest row";
    EXPECT_EQ(warnings.take(), QStringList());
}

// The jump button glides back to the newest message in 0.25 s, or goes
// there at once for a user who asked the desktop for less motion.
TEST_F(ChatPageViewTest, TheJumpButtonGlidesToTheNewestMessageOrGoesAtOnceWithLessMotion)
{
    show(longChat(100));
    open();
    for (const bool lessMotion : { false, true }) {
        model.setReduceMotion(lessMotion);
        scrollTo(contentY() - 600);
        ASSERT_TRUE(model.isChatScrolledUp());
        ASSERT_TRUE(jumpButtonShown());
        const QQuickItem* button = page->findChild<QQuickItem*>(QStringLiteral("jumpButton"));
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        settle();
        if (!lessMotion) {
            EXPECT_NEAR(fromBottom(), 600, 1) << "the glide starts where the list is";
            glide(125);
            EXPECT_NEAR(fromBottom(), 600 * 0.125, 2) << "eased out: seven eighths of the way at half time";
            EXPECT_TRUE(jumpButtonShown()) << "until the list lands";
            glide(125);
        }
        EXPECT_NEAR(fromBottom(), 0, 1) << (lessMotion ? "less motion" : "glide");
        EXPECT_FALSE(model.isChatScrolledUp());
        EXPECT_FALSE(jumpButtonShown());
    }

    // A screen reader finds the button by what it does, and its press goes
    // to the newest message as a click does.
    scrollTo(contentY() - 600);
    ASSERT_TRUE(jumpButtonShown());
    QAccessibleInterface* jump = nullptr;
    for (QQuickItem* child : page->findChild<QQuickItem*>(QStringLiteral("jumpButton"))->childItems()) {
        if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(child); found && found->role() == QAccessible::Button)
            jump = found;
    }
    ASSERT_NE(jump, nullptr);
    EXPECT_FALSE(jump->text(QAccessible::Name).isEmpty());
    jump->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_NEAR(fromBottom(), 0, 1);
    EXPECT_FALSE(model.isChatScrolledUp());
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(ChatPageViewTest, AChatReopensOnTheRowTheUserWasReadingOrOnAMessageAskedFor)
{
    const Chat chat = longChat(300);
    const QUuid other = show(longChat(3));
    show(chat);
    open();
    scrollTo(top());
    ASSERT_TRUE(runUntil([&] { return count() == 120; }));
    settle();
    ASSERT_TRUE(model.readingPosition(chat.id));
    const QUuid reading = *model.readingPosition(chat.id);

    model.openChat(other);
    settle();
    model.openChat(chat.id);
    settle();
    EXPECT_NEAR(rowY(reading), 0, 1) << "the row read last is at the top";

    // A message asked for is shown centred, once.
    const QUuid asked = chat.messages.at(270).id;
    model.openResult(asked);
    settle();
    glide(250);
    EXPECT_FALSE(model.scrollToMessageID());
    EXPECT_NEAR(rowY(asked) + 10, list->height() / 2, 30);
    EXPECT_EQ(warnings.take(), QStringList());
}

// A still picture shows a chat as it stands scrolled to its end: the newest
// row just above the composer's room, however short the chat.
TEST_F(ChatPageViewTest, DrawnStillAChatEndsAboveTheComposersRoomHoweverShort)
{
    model.setDrawsStatically(true);
    for (const int length : { 3, 100 }) {
        const Chat chat = longChat(length);
        show(chat);
        if (!page)
            open();
        settle();
        const QUuid newest = chat.messages.last().id;
        const auto* content = list->property("contentItem").value<QQuickItem*>();
        double bottom = std::nan("");
        for (const QQuickItem* row : content->childItems()) {
            if (row->property("messageID").toString() == newest.toString(QUuid::WithoutBraces))
                bottom = row->y() + row->height() - contentY();
        }
        EXPECT_NEAR(bottom, list->height() - 204, 1) << length << " messages";
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

// An agent's profile takes the messages' place under the header; its way
// back lies below the top band, which is drawn over it and would hide it.
TEST_F(ChatPageViewTest, TheProfilesWayBackLiesBelowTheTopBand)
{
    show(fixture::agentChat());
    model.openProfile();
    open();
    const std::function<QQuickItem*(QQuickItem*)> backLink = [&](QQuickItem* item) -> QQuickItem* {
        if (item->property("text").toString() == QStringLiteral("‹ Back to chat"))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = backLink(child))
                return found;
        }
        return nullptr;
    };
    const QQuickItem* link = backLink(page.get());
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_GE(link->mapToItem(page.get(), QPointF()).y(), HomeLayout::bandHeight);
    EXPECT_EQ(warnings.take(), QStringList());
}

// A bubble shows its message as written: runs of spaces, tabs and the
// indentation of code survive the rich text that underlines the links.
TEST_F(ChatPageViewTest, ABubbleKeepsEverySpaceAndTabOfItsMessage)
{
    const QString written = QStringLiteral("a    b\tc\n    indented  https://example.com/x   end");
    show(fixture::plainChat({ fixture::userMessage(written, 0), fixture::assistantMessage(written, 1) }));
    open();
    QStringList shown;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("QQuickTextEdit"))) {
            QString text;
            QMetaObject::invokeMethod(item, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                Q_ARG(int, item->property("length").toInt()));
            shown.append(text.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' '));
        }
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(list);
    EXPECT_EQ(shown, QStringList({ written, written }));
    EXPECT_EQ(warnings.take(), QStringList());
}

// The header's title and chevron, the archived bar's two words, the date
// divider's type and the system line's ink, as drawn.
TEST_F(ChatPageViewTest, TheHeaderTheArchivedBarAndTheOrnamentsKeepTheirMeasures)
{
    ConversationMessage line = fixture::assistantMessage(QStringLiteral("Stopped."), 1);
    line.isSystemLine = true;
    Chat chat = fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0), line });
    chat.customTitle = QStringLiteral("Trip");
    chat.archivedAt = clock.now();
    show(chat);
    open();
    const std::function<QQuickItem*(QQuickItem*, const char*, const QString&)> find
        = [&](QQuickItem* item, const char* property, const QString& value) -> QQuickItem* {
        if (item->isVisible() && item->property(property).toString() == value)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, property, value))
                return found;
        }
        return nullptr;
    };
    const auto gap = [&](const QQuickItem* left, const QQuickItem* right) {
        return right->mapToItem(page.get(), QPointF()).x() - left->mapToItem(page.get(), QPointF(left->width(), 0)).x();
    };
    QQuickItem* title = find(page.get(), "text", QStringLiteral("Trip"));
    QQuickItem* chevron = find(page.get(), "name", QStringLiteral("chevron.right"));
    QQuickItem* archived = find(page.get(), "text", QStringLiteral("Archived"));
    QQuickItem* unarchive = find(page.get(), "text", QStringLiteral("Unarchive"));
    ASSERT_TRUE(title && chevron && archived && unarchive);
    EXPECT_DOUBLE_EQ(gap(title, chevron), 3);
    EXPECT_DOUBLE_EQ(gap(archived, unarchive), 8);

    // The first row opens with the day's divider.
    auto* content = list->property("contentItem").value<QQuickItem*>();
    QQuickItem* first = find(content, "messageID", chat.messages.first().id.toString(QUuid::WithoutBraces));
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->property("dividerAbove").toBool());
    const QQuickItem* divider = first->childItems().value(0);
    ASSERT_TRUE(divider && divider->isVisible());
    const QFont type = divider->property("font").value<QFont>();
    EXPECT_NEAR(type.pointSizeF() * window.screen()->logicalDotsPerInchY() / 72, 11.5, 0.01);
    EXPECT_EQ(type.weight(), QFont::Medium);
    // The row of the system line, then the line its loader drew.
    QQuickItem* systemRow = find(list, "text", QStringLiteral("Stopped."));
    ASSERT_TRUE(systemRow);
    QQuickItem* system = find(systemRow->childItems().value(1), "text", QStringLiteral("Stopped."));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->property("color").value<QColor>(), QColor(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(warnings.take(), QStringList());
}

// The talk pill's mascot stands in the composer's room: it paints nothing
// over the chat's last line, on the left where an agent's lines sit.
TEST_F(ChatPageViewTest, TheVoiceMascotLeavesTheLastLineInSight)
{
    model.setDrawsStatically(true);
    QList<ConversationMessage> messages;
    for (int i = 0; i < 12; ++i)
        messages.append(fixture::assistantMessage(QStringLiteral("Line %1").arg(i), i));
    const Chat chat = fixture::agentChat(messages);
    show(chat);
    open();
    const QString newest = chat.messages.last().id.toString(QUuid::WithoutBraces);
    const auto* content = list->property("contentItem").value<QQuickItem*>();
    // The box of the last line's text, in the page.
    QRectF lastLine;
    const std::function<void(QQuickItem*)> text = [&](QQuickItem* item) {
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("QQuickTextEdit")))
            lastLine = item->mapRectToItem(page.get(), item->boundingRect());
        for (QQuickItem* child : item->childItems())
            text(child);
    };
    for (QQuickItem* row : content->childItems()) {
        if (row->property("messageID").toString() == newest)
            text(row);
    }
    ASSERT_FALSE(lastLine.isEmpty());
    QQuickItem* mascot = findView(*page, u"BlinkingMascot");
    ASSERT_TRUE(mascot);

    const QImage shown = window.grabWindow();
    mascot->setVisible(false);
    settle();
    const QImage hidden = window.grabWindow();
    const QRect box = lastLine.toAlignedRect() & shown.rect();
    int covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            covered += shown.pixel(x, y) != hidden.pixel(x, y);
    }
    EXPECT_EQ(covered, 0) << "pixels of the last line under the mascot";
    EXPECT_EQ(warnings.take(), QStringList());
}

// An agent's profile rests at its top: whatever its length, no line of it
// lies under the talk pill's mascot, where it could not be read; the page
// scrolls above the composer. The look editor makes the page long.
TEST_F(ChatPageViewTest, TheProfileLeavesNoLineUnderTheVoiceMascot)
{
    model.setDrawsStatically(true);
    show(fixture::agentChat());
    model.openProfile();
    model.openLookEditor();
    open();
    QQuickItem* profile = findView(*page, u"WozzleProfileView");
    QQuickItem* mascot = findView(*page, u"BlinkingMascot");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(mascot);

    // The profile's ink that the mascot paints over, in the mascot's frame.
    const QImage shown = window.grabWindow();
    mascot->setVisible(false);
    settle();
    const QImage unmasked = window.grabWindow();
    profile->setVisible(false);
    settle();
    const QImage bare = window.grabWindow();
    const QRect box = mascot->mapRectToItem(page.get(), mascot->boundingRect()).toAlignedRect() & shown.rect();
    ASSERT_FALSE(box.isEmpty());
    int covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            covered += shown.pixel(x, y) != unmasked.pixel(x, y) && unmasked.pixel(x, y) != bare.pixel(x, y);
    }
    EXPECT_EQ(covered, 0) << "pixels of the profile under the mascot";
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
