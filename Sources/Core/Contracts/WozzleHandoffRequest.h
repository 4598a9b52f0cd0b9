#pragma once

#include "Core/Attachments/ImageAttachment.h"
#include "Core/Conversation/ResponseTag.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// A question handed to an agent from a voice turn's hand-off tag.
struct WozzleHandoffRequest {
    // The task as the agent is to receive it.
    QString question;
    // The turn's screen images, passed on to the agent.
    QList<QByteArray> screenshots;
    // The images the user attached to the turn.
    QList<ImageAttachment> attachments;
    // The agent the tag named, or a new one.
    WozzleTarget target;
    // The chat in which the hand-off was made.
    std::optional<QUuid> fromChatID;
    // Messages of that chat that go when the hand-off is carried out.
    QList<QUuid> messageIDs;

    bool operator==(const WozzleHandoffRequest&) const = default;
};

} // namespace velkin
