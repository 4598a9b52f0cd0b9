#pragma once

#include "Core/Attachments/LabeledImage.h"
#include "Core/Conversation/ChatPurpose.h"
#include "Core/Conversation/ConversationHistory.h"

#include <QList>
#include <QString>

namespace velkin {

// One request to the language model.
struct LanguageModelRequest {
    QString systemPrompt;
    // The earlier exchanges of the conversation, oldest first.
    QList<ConversationTurn> history;
    // Screenshots and attached images, each with the label the model sees.
    QList<LabeledImage> images;
    QString userText;
    // Sent to the server with the request.
    ChatPurpose purpose;

    bool operator==(const LanguageModelRequest&) const = default;
};

} // namespace velkin
