#include "Core/Chats/ChatWindow.h"

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QList<ConversationMessage> chatOf(qsizetype count)
{
    QList<ConversationMessage> messages;
    for (qsizetype i = 0; i < count; ++i)
        messages.append(fixture::message(ConversationMessage::Role::User, QStringLiteral("hi"), i));
    return messages;
}

TEST(ChatWindowStart, ShowsTheNewestPageOrFromTheOldestLoadedMessage)
{
    const QList<ConversationMessage> messages = chatOf(150);
    EXPECT_EQ(ChatWindow::start(chatOf(0), std::nullopt), 0);
    EXPECT_EQ(ChatWindow::start(chatOf(59), std::nullopt), 0);
    EXPECT_EQ(ChatWindow::start(chatOf(60), std::nullopt), 0);
    EXPECT_EQ(ChatWindow::start(messages, std::nullopt), 90);
    EXPECT_EQ(ChatWindow::start(messages, messages[30].id), 30);
    // The oldest loaded message was dropped from the chat: show all of it.
    EXPECT_EQ(ChatWindow::start(messages, QUuid::createUuid()), 0);
}

TEST(ChatWindowStart, LoadingOlderMovesUpOnePageAndStopsAtZero)
{
    EXPECT_EQ(ChatWindow::olderStart(130), 70);
    EXPECT_EQ(ChatWindow::olderStart(60), 0);
    EXPECT_EQ(ChatWindow::olderStart(40), 0);
    EXPECT_EQ(ChatWindow::olderStart(0), 0);
}

TEST(ChatWindowStart, ReachingAMessageOnlyGrowsTheWindow)
{
    const QList<ConversationMessage> messages = chatOf(150);
    EXPECT_EQ(ChatWindow::start(messages[100].id, messages, 90), 90);
    EXPECT_EQ(ChatWindow::start(messages[90].id, messages, 90), 90);
    EXPECT_EQ(ChatWindow::start(messages[80].id, messages, 90), 80);
    EXPECT_EQ(ChatWindow::start(QUuid::createUuid(), messages, 90), 90);
}

TEST(ChatWindowAnchor, IsTheRowTopOverTheRoomLeftInTheViewport)
{
    const struct {
        qreal rowMinY, rowHeight, viewport, expected;
    } cases[] = {
        {92, 40, 500, 0.2},
        {0, 500, 500, 0},
        {10, 600, 500, 0},
        {10, 499, 500, 0}, // one point of room is not enough
        {15, 498.5, 500, 10},
        {-46, 40, 500, -0.1}, // partly above the top: not clamped
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChatWindow::anchorY(c.rowMinY, c.rowHeight, c.viewport), c.expected)
            << c.rowMinY << " " << c.rowHeight << " " << c.viewport;
}

TEST(ChatWindowTopVisibleRow, IsTheHighestRowNotWhollyAboveTheTop)
{
    const QUuid hidden = QUuid::createUuid();
    const QUuid touching = QUuid::createUuid();
    const QUuid partly = QUuid::createUuid();
    const QUuid below = QUuid::createUuid();

    EXPECT_EQ(ChatWindow::topVisibleRow({}), std::nullopt);
    EXPECT_EQ(ChatWindow::topVisibleRow({{hidden, QRectF(0, -200, 300, 50)}, {touching, QRectF(0, -40, 300, 40)}}),
        std::nullopt);
    EXPECT_EQ(ChatWindow::topVisibleRow({
                  {hidden, QRectF(0, -200, 300, 50)},
                  {touching, QRectF(0, -40, 300, 40)},
                  {below, QRectF(0, 10, 300, 40)},
                  {partly, QRectF(0, -30, 300, 40)},
              }),
        partly);
}

} // namespace
} // namespace velkin
