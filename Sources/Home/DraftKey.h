#pragma once

#include <QHashFunctions>
#include <QUuid>

#include <optional>

namespace velkin {

// Whose unsent draft the composer edits: a chat's, or the one draft of the
// new-chat page that every page without a chat shares.
class DraftKey {
public:
    static DraftKey chat(const QUuid& id) { return DraftKey(id); }
    static DraftKey newChat() { return DraftKey(std::nullopt); }

    // The chat's id; nothing for the new-chat draft.
    const std::optional<QUuid>& chatID() const { return m_chatID; }

    bool operator==(const DraftKey&) const = default;

private:
    explicit DraftKey(std::optional<QUuid> chatID) : m_chatID(chatID) { }

    std::optional<QUuid> m_chatID;
};

inline size_t qHash(const DraftKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.chatID().has_value(), key.chatID().value_or(QUuid()));
}

} // namespace velkin
