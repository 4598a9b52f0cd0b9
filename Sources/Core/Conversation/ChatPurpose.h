#pragma once

#include <QString>

namespace velkin {

// Why a language-model request is made; sent with every request as the
// "X-Tessary-Purpose" and "X-Tessary-Turn" headers.
class ChatPurpose {
public:
    enum class Kind { Turn, FollowUp, Onboarding };

    static ChatPurpose turn(QString id) { return { Kind::Turn, std::move(id) }; }
    // Continues an earlier turn; always built from that turn's id.
    static ChatPurpose followUp(QString turnID) { return { Kind::FollowUp, std::move(turnID) }; }
    static ChatPurpose onboarding(QString id) { return { Kind::Onboarding, std::move(id) }; }

    static ChatPurpose newTurn() { return turn(newID()); }
    static ChatPurpose newOnboarding() { return onboarding(newID()); }

    // A fresh random identifier: 32 upper-case hexadecimal digits, no dashes.
    static QString newID();

    Kind kind() const { return m_kind; }
    const QString& turnID() const { return m_turnID; }
    // "turn", "followup" or "onboarding".
    QString headerValue() const;

    bool operator==(const ChatPurpose&) const = default;

private:
    ChatPurpose(Kind kind, QString turnID) : m_kind(kind), m_turnID(std::move(turnID)) { }

    Kind m_kind;
    QString m_turnID;
};

} // namespace velkin
