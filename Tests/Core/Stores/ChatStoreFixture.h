#pragma once

#include "Core/Stores/ChatStore.h"

#include "FakeChatArchive.h"
#include "TestSupport/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace velkin {

// A store over an archive in memory, on virtual time. The clock is declared
// first so that it outlives the store and its pending save.
class ChatStoreFixture : public ::testing::Test {
protected:
    using Role = ConversationMessage::Role;

    explicit ChatStoreFixture(QList<Chat> stored = {})
        : archive(std::make_shared<FakeChatArchive>(std::move(stored)))
    {
        store = makeStore(archive);
        QObject::connect(store.get(), &ChatStore::chatsChanged, [this] { ++chatsChanges; });
    }

    std::unique_ptr<ChatStore> makeStore(std::shared_ptr<ChatArchiving> over, ChatStore::Config config = {})
    {
        return std::make_unique<ChatStore>(ChatStore::Dependencies { std::move(over), clock, clock }, config);
    }

    // Lets the debounced save run.
    void settle() { clock.advance(std::chrono::seconds(1)); }

    // Seconds of virtual time since the test began.
    QDateTime at(qint64 seconds) const { return QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC).addSecs(seconds); }

    const Chat& only() const { return store->chats().constFirst(); }
    Chat find(const QUuid& id) const { return store->chat(id).value(); }

    // A plain chat holding one user line, made through the store.
    QUuid plainChat(const QString& text = QStringLiteral("Hello"))
    {
        return store->appendUser(text, ChatTurnTarget::newChat()).value();
    }

    FakeClock clock;
    std::shared_ptr<FakeChatArchive> archive;
    std::unique_ptr<ChatStore> store;
    int chatsChanges = 0;
};

} // namespace velkin
