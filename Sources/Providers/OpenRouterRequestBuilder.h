#pragma once

#include "Core/Contracts/LanguageModelRequest.h"
#include "Core/JSON/JSONValue.h"
#include "HTTP/HTTPRequest.h"

#include <QUrl>

#include <optional>

// The "v1/chat" wire: a streamed chat request in the OpenAI chat format, and
// the text deltas of its event stream.
namespace velkin::OpenRouterRequestBuilder {

// The request body: the model, the conversation (system prompt, earlier
// turns oldest first, then the user's message with every image before the
// text, each image after its label), streaming on, 1024 tokens at most and a
// temperature of 0.7.
JSONValue::Object body(const LanguageModelRequest& request, const QString& modelID);

// POST with a 30 s time-out, asking for an event stream; the purpose and its
// turn travel in headers only. Throws JSONError when the body cannot be
// written.
HTTPRequest urlRequest(const QUrl& baseURL, const JSONValue::Object& body, const ChatPurpose& purpose);

// The reply text one event carries (choices[0].delta.content); nothing for
// "[DONE]", an empty text, or anything unreadable or unexpected.
std::optional<QString> textDelta(const QString& eventPayload);

} // namespace velkin::OpenRouterRequestBuilder
