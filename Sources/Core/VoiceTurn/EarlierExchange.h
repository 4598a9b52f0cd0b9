#pragma once

#include "Core/Attachments/ImageAttachment.h"
#include "Core/Conversation/ConversationMessage.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// The images of the latest turn that got as far as acting on its reply,
// with the user message they went with.
struct TurnAttachments {
    QUuid messageID;
    QList<ImageAttachment> attachments;

    bool operator==(const TurnAttachments&) const = default;
};

// The exchange before the current one in a chat, read when work is handed to
// an agent: a bare "yes" after the companion's offer carries the request
// that was offered.
struct EarlierExchange {
    std::optional<QString> userText;
    // Only when the latest turn recorded them for that very user message.
    QList<ImageAttachment> attachments;
    // Whether the companion had the last word.
    bool isBuddyReply = false;

    bool operator==(const EarlierExchange&) const = default;

    // Notes and the excluded messages are passed over. Nothing unless the
    // last remaining message is the companion's; then the user message
    // before it, if any.
    static EarlierExchange find(const QList<ConversationMessage>& messages, const QSet<QUuid>& excluding,
        const std::optional<TurnAttachments>& lastTurn);
};

} // namespace velkin
