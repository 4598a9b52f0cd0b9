#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Conversation/ConversationMessage.h"
#include "Core/Wozzles/WozzleProfile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// One conversation of the home window. A chat that carries an agent profile
// is an agent chat: the agent lives on its chat and its runs on the chat's
// messages. The record enforces no rule; the chat store applies them.
struct Chat {
    QUuid id;
    // The title the user gave a plain chat; absent while it is derived.
    std::optional<QString> customTitle;
    QDateTime createdAt;
    // Oldest first.
    QList<ConversationMessage> messages;
    // News the user has not seen yet.
    bool hasUnread = false;
    std::optional<WozzleProfile> wozzle;
    // The file of the agent's folder shown in the chat's side panel.
    std::optional<QString> sidePanelFile;
    std::optional<QDateTime> dockedAt;
    std::optional<QDateTime> archivedAt;
    std::optional<QDateTime> pinnedAt;

    bool operator==(const Chat&) const = default;

    // The timestamp of the last message by position, else `createdAt`.
    QDateTime lastActivity() const;
    // The agent's name, the custom title, or a title from the first user message.
    QString title() const;
    // When the latest done run finished; absent when that run has no finish
    // time or no run is done.
    std::optional<QDateTime> lastResultAt() const;

    // Whether the hint to answer in the composer shows under the questions of
    // that message's run: only until the user writes again or a newer run
    // asks its own questions.
    bool showsAnswerHint(const QUuid& messageID) const;

    JSONValue toJson() const;
    // Throws JSONError naming what is wrong.
    static Chat fromJson(const JSONValue& json);
};

} // namespace velkin
