#pragma once

#include "Core/Stores/ChatArchiving.h"

#include <QList>

namespace velkin {

// An archive in memory that keeps every save.
class FakeChatArchive final : public ChatArchiving {
public:
    explicit FakeChatArchive(QList<Chat> stored = {}) : m_stored(std::move(stored)) { }

    QList<Chat> load() override { return m_stored; }
    // Keeps the list unless the disk is made to fail; tells the outcome.
    void save(const QList<Chat>& chats) override
    {
        saves.append(chats);
        if (!failure)
            m_stored = chats;
        if (m_saved)
            m_saved({ QStringLiteral("chats.json"), failure });
    }
    void setOnSaved(Saved saved) override { m_saved = std::move(saved); }

    const QList<Chat>& stored() const { return m_stored; }

    // Every list saved, oldest first, also those that failed.
    QList<QList<Chat>> saves;
    // The error number every save fails with; none while zero.
    int failure = 0;

private:
    QList<Chat> m_stored;
    Saved m_saved;
};

} // namespace velkin
