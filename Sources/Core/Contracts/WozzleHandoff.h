#pragma once

#include "Core/Conversation/ResponseTag.h"
#include "Core/Chats/Chat.h"

#include <QList>
#include <QUuid>

#include <variant>

namespace velkin::WozzleHandoff {

// Where a hand-off goes.
struct Destination {
    // The agent chat with this id.
    struct Existing {
        QUuid chatID;
        bool operator==(const Existing&) const = default;
    };
    // A new agent is to be made.
    struct New {
        bool operator==(const New&) const = default;
    };

    std::variant<Existing, New> value;

    bool operator==(const Destination&) const = default;
};

// The first unarchived agent chat whose profile name equals the named
// target, both cut of spaces and tabs (not line breaks) and lower-cased;
// canonically equivalent names are equal. A new agent when none matches or
// the target asks for one.
Destination resolve(const WozzleTarget& target, const QList<Chat>& chats);

} // namespace velkin::WozzleHandoff
