#pragma once

#include "Core/Chats/Chat.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>
#include <variant>

// Spoken answers to an agent's allow card: whether a transcript is one,
// which agent's card it answers, and what the companion says back.
namespace velkin::WozzleAllowVoice {

inline constexpr QStringView severalLine = u"More than one Velkin needs your OK. Answer on its card.";

// The card a spoken answer goes to.
struct Card {
    QUuid chatID;
    bool operator==(const Card&) const = default;
};
struct NoCard {
    bool operator==(const NoCard&) const = default;
};
// More than one agent waits; the answer goes to none.
struct Several {
    bool operator==(const Several&) const = default;
};
using Target = std::variant<Card, NoCard, Several>;

// True for an allow, false for a deny, nothing when the transcript (1 to 6
// words) is no answer. With `explicitOnly` only the explicit phrases count;
// otherwise a bare "no" denies and a short agreement such as "yes" allows.
// Deny phrases are tried before allow phrases.
std::optional<bool> answer(const QString& transcript, bool explicitOnly);
// `chats` in store order; `current` the agent chat the user addresses. An
// addressed agent is the only one answered; otherwise exactly one waiting
// agent is.
Target target(const QList<Chat>& chats, const std::optional<QUuid>& current);
// A run of the chat is working and waits on a computer-use or app card.
bool isWaiting(const Chat& chat);

QString allowedLine(const QString& name);
QString deniedLine(const QString& name);

} // namespace velkin::WozzleAllowVoice
