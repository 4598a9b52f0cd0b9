#pragma once

#include "Core/Stores/ChatArchiving.h"

#include <QList>

namespace velkin {

// An archive in memory that keeps every save.
class FakeChatArchive final : public ChatArchiving {
public:
    explicit FakeChatArchive(QList<Chat> stored = {}) : m_stored(std::move(stored)) { }

    QList<Chat> load() override { return m_stored; }
    void save(const QList<Chat>& chats) override
    {
        m_stored = chats;
        saves.append(chats);
    }

    const QList<Chat>& stored() const { return m_stored; }

    // Every list saved, oldest first.
    QList<QList<Chat>> saves;

private:
    QList<Chat> m_stored;
};

} // namespace velkin
