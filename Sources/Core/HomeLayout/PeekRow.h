#pragma once

#include <QHashFunctions>
#include <QUuid>

#include <optional>

namespace velkin {

// One row of the quick peek under the notch: the way to the task
// suggestions, one chat, or the connected apps.
class PeekRow {
public:
    enum class Kind { Suggestions, Chat, Apps };

    static PeekRow suggestions() { return PeekRow(Kind::Suggestions, {}); }
    static PeekRow chat(const QUuid& id) { return PeekRow(Kind::Chat, id); }
    static PeekRow apps() { return PeekRow(Kind::Apps, {}); }

    Kind kind() const { return m_kind; }
    // The chat's id on a chat row; nothing on the others.
    std::optional<QUuid> chatID() const { return m_kind == Kind::Chat ? std::optional(m_chatID) : std::nullopt; }

    bool operator==(const PeekRow&) const = default;

private:
    PeekRow(Kind kind, const QUuid& chatID) : m_kind(kind), m_chatID(chatID) { }

    Kind m_kind;
    // Null except on a chat row.
    QUuid m_chatID;
};

inline size_t qHash(const PeekRow& row, size_t seed = 0)
{
    return qHashMulti(seed, int(row.kind()), row.chatID().value_or(QUuid()));
}

} // namespace velkin
