#include "Core/Chats/ChatBubbles.h"

#include "MessageFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velkin {
namespace {

enum class Kind { User, Reply, SystemLine, Placeholder, EmptyRun };

struct Line {
    Kind kind;
    qint64 secondsIn;
};

ConversationMessage make(const Line& line)
{
    using Role = ConversationMessage::Role;
    const bool isUser = line.kind == Kind::User;
    const bool isEmpty = line.kind == Kind::Placeholder || line.kind == Kind::EmptyRun;
    ConversationMessage message = fixture::message(isUser ? Role::User : Role::Assistant,
        isEmpty ? QString() : QStringLiteral("text"), line.secondsIn);
    message.isNote = line.kind == Kind::SystemLine || line.kind == Kind::Placeholder;
    message.isSystemLine = line.kind == Kind::SystemLine;
    if (line.kind == Kind::EmptyRun)
        message.work = WozzleWork{};
    return message;
}

// A row as the position of its message in the chat and its layout.
struct Row {
    qsizetype index;
    bool dividerAbove;
    bool isLastInGroup;
    int spacingAbove;

    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{#" << row.index << " divider " << row.dividerAbove << " last " << row.isLastInGroup
               << " spacing " << row.spacingAbove << '}';
}

struct Case {
    const char* name;
    QList<Line> chat;
    qsizetype from;
    std::vector<Row> expected;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ChatBubblesItems : public ::testing::TestWithParam<Case> {};

TEST_P(ChatBubblesItems, LaysOutRows)
{
    QList<ConversationMessage> messages;
    for (const Line& line : GetParam().chat)
        messages.append(make(line));

    std::vector<Row> rows;
    for (const ChatBubbleItem& item : ChatBubbles::items(messages, GetParam().from)) {
        const auto index = std::find(messages.cbegin(), messages.cend(), item.message) - messages.cbegin();
        ASSERT_LT(index, messages.size());
        EXPECT_EQ(item.id(), item.message.id);
        rows.push_back({index, item.dividerAbove, item.isLastInGroup, item.spacingAbove});
    }
    EXPECT_EQ(rows, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Groups, ChatBubblesItems,
    ::testing::Values(
        Case{"user, two replies, user",
            {{Kind::User, 0}, {Kind::Reply, 10}, {Kind::Reply, 20}, {Kind::User, 30}}, 0,
            {{0, true, true, 0}, {1, false, false, 14}, {2, false, true, 3}, {3, false, true, 14}}},
        Case{"a system line is a group of its own",
            {{Kind::Reply, 0}, {Kind::SystemLine, 10}, {Kind::Reply, 20}}, 0,
            {{0, true, true, 0}, {1, false, true, 14}, {2, false, true, 14}}},
        Case{"exactly an hour keeps the group",
            {{Kind::Reply, 0}, {Kind::Reply, 3600}}, 0,
            {{0, true, false, 0}, {1, false, true, 3}}},
        Case{"more than an hour starts a group under a divider",
            {{Kind::Reply, 0}, {Kind::Reply, 3601}}, 0,
            {{0, true, true, 0}, {1, true, true, 14}}},
        Case{"a pending reply has no row and does not split its neighbours",
            {{Kind::User, 0}, {Kind::Placeholder, 10}, {Kind::User, 20}}, 0,
            {{0, true, false, 0}, {2, false, true, 3}}},
        Case{"a run with no text yet has a row",
            {{Kind::User, 0}, {Kind::EmptyRun, 10}}, 0,
            {{0, true, true, 0}, {1, false, true, 14}}},
        Case{"a start below 0 shows everything",
            {{Kind::User, 0}, {Kind::Reply, 10}}, -5,
            {{0, true, true, 0}, {1, false, true, 14}}},
        Case{"a start at the end shows nothing",
            {{Kind::User, 0}, {Kind::Reply, 10}}, 2,
            {}}));

INSTANTIATE_TEST_SUITE_P(PageStart, ChatBubblesItems,
    ::testing::Values(
        Case{"same speaker just before the page: no divider, close spacing",
            {{Kind::User, 0}, {Kind::Reply, 10}, {Kind::Reply, 20}, {Kind::User, 30}}, 2,
            {{2, false, true, 3}, {3, false, true, 14}}},
        Case{"more than an hour after the message before the page: divider",
            {{Kind::Reply, 0}, {Kind::Reply, 3601}}, 1,
            {{1, true, true, 14}}},
        Case{"other speaker before the page: a new group without divider",
            {{Kind::User, 0}, {Kind::Reply, 10}}, 1,
            {{1, false, true, 14}}},
        Case{"system line before the page: a new group",
            {{Kind::SystemLine, 0}, {Kind::Reply, 10}}, 1,
            {{1, false, true, 14}}},
        Case{"pending reply before the page gives no context",
            {{Kind::Reply, 0}, {Kind::Placeholder, 10}, {Kind::Reply, 20}}, 2,
            {{2, true, true, 0}}}));

} // namespace
} // namespace velkin
