#pragma once

#include <QUuid>

#include <optional>

namespace velkin {

// What a click in the quick peek opens: a chat, the suggestions, the
// connected apps, or only the home panel.
class PeekTarget {
public:
    enum class Kind { Chat, Suggestions, Apps, Home };

    static PeekTarget chat(const QUuid& id) { return PeekTarget(Kind::Chat, id); }
    static PeekTarget suggestions() { return PeekTarget(Kind::Suggestions, {}); }
    static PeekTarget apps() { return PeekTarget(Kind::Apps, {}); }
    static PeekTarget home() { return PeekTarget(Kind::Home, {}); }

    Kind kind() const { return m_kind; }
    // The chat's id for a chat; nothing for the others.
    std::optional<QUuid> chatID() const { return m_kind == Kind::Chat ? std::optional(m_chatID) : std::nullopt; }

    bool operator==(const PeekTarget&) const = default;

private:
    PeekTarget(Kind kind, const QUuid& chatID) : m_kind(kind), m_chatID(chatID) { }

    Kind m_kind;
    // Null except for a chat.
    QUuid m_chatID;
};

} // namespace velkin
