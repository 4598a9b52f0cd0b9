#pragma once

#include <QHashFunctions>
#include <QUuid>

#include <optional>

namespace velkin {

// What the home window shows: the empty start page, one chat, the settings
// pages or the suggestions page.
class HomePage {
public:
    enum class Kind { Empty, Chat, Settings, Suggestions };

    HomePage() = default;

    static HomePage empty() { return {}; }
    static HomePage chat(const QUuid& id) { return HomePage(Kind::Chat, id); }
    static HomePage settings() { return HomePage(Kind::Settings, {}); }
    static HomePage suggestions() { return HomePage(Kind::Suggestions, {}); }

    Kind kind() const { return m_kind; }
    // The chat's id on a chat page; nothing on the others.
    std::optional<QUuid> chatID() const { return m_kind == Kind::Chat ? std::optional(m_chatID) : std::nullopt; }
    bool isChat(const QUuid& id) const { return m_kind == Kind::Chat && m_chatID == id; }
    bool isSettings() const { return m_kind == Kind::Settings; }

    bool operator==(const HomePage&) const = default;

private:
    HomePage(Kind kind, const QUuid& chatID) : m_kind(kind), m_chatID(chatID) { }

    Kind m_kind = Kind::Empty;
    // Null except on a chat page.
    QUuid m_chatID;
};

inline size_t qHash(const HomePage& page, size_t seed = 0)
{
    return qHashMulti(seed, int(page.kind()), page.chatID().value_or(QUuid()));
}

} // namespace velkin
