#include "Core/Presence/WozzleOrder.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QList<QUuid> orderIDs(const QList<Chat>& chats)
{
    QList<QUuid> result;
    for (const Chat& chat : chats)
        result.append(chat.id);
    return result;
}

TEST(WozzleOrderTest, PinnedThenNewAgentsThenByLastActivity)
{
    using fixture::at;
    Chat pinnedLate = fixture::plainChat({ fixture::userMessage(QStringLiteral("x"), 9000) });
    pinnedLate.pinnedAt = at(300);
    Chat pinnedEarly = fixture::plainChat();
    pinnedEarly.pinnedAt = at(100);
    // Archived: a pin no longer counts.
    Chat pinnedArchived = fixture::plainChat({ fixture::userMessage(QStringLiteral("x"), 50) });
    pinnedArchived.pinnedAt = at(10);
    pinnedArchived.archivedAt = at(20);
    Chat newAgentOld = fixture::agentChat({ fixture::assistantMessage(QStringLiteral("Hi"), 8000) });
    newAgentOld.createdAt = at(5);
    Chat newAgentYoung = fixture::agentChat();
    newAgentYoung.createdAt = at(6);
    // Once the user writes, an agent sorts by activity like any chat.
    Chat answeredAgent = fixture::agentChat({ fixture::userMessage(QStringLiteral("go"), 400) });
    Chat recent = fixture::plainChat({ fixture::userMessage(QStringLiteral("x"), 500) });
    // Messages out of time order: the last by position counts.
    Chat outOfOrder
        = fixture::plainChat({ fixture::userMessage(QStringLiteral("x"), 9999), fixture::userMessage(QStringLiteral("y"), 450) });
    Chat empty = fixture::plainChat({}, 450);

    const QList<Chat> chats { recent, newAgentYoung, pinnedLate, answeredAgent, outOfOrder, pinnedArchived, newAgentOld, empty,
        pinnedEarly };
    EXPECT_EQ(orderIDs(WozzleOrder::sorted(chats)),
        orderIDs({ pinnedEarly, pinnedLate, newAgentOld, newAgentYoung, recent, outOfOrder, empty, answeredAgent, pinnedArchived }));
}

} // namespace
} // namespace velkin
