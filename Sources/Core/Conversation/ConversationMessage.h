#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Support/IndirectOptional.h"
#include "Core/Wozzles/WozzleWork.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// One message of a chat; also the stored form of every message in chats.json.
struct ConversationMessage {
    enum class Role { User, Assistant };

    QUuid id;
    Role role = Role::User;
    QString text;
    QDateTime timestamp;
    // A line the system wrote (a failure, a status, a system line) or an
    // assistant placeholder whose reply has not arrived yet.
    bool isNote = false;
    // The agent run carried by an assistant message of an agent chat, kept
    // out of line: most messages carry none, and a chat's history is
    // hundreds of thousands of messages.
    IndirectOptional<WozzleWork> work;
    bool isSystemLine = false;
    // When the agent took this user message up as a follow-up.
    std::optional<QDateTime> thumbsUpAt;

    bool operator==(const ConversationMessage&) const = default;

    static QString toString(Role role);
    static std::optional<Role> roleFromString(QStringView text);

    JSONValue toJson() const;
    // Throws JSONError naming what is wrong.
    static ConversationMessage fromJson(const JSONValue& json);
};

} // namespace velkin
