/*
 * Writes chat requests and reads the text out of the events they stream back. body turns a
 * conversation into a JSON object, urlRequest wraps that object in a POST with its headers, and
 * textDelta takes one event payload and returns its text, if it has one. No state is kept between
 * calls, so each payload is judged on its own.
 */
#include "Providers/OpenRouterRequestBuilder.h"

#include "Core/JSON/JSONText.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

#include <algorithm>

namespace velkin::OpenRouterRequestBuilder {

namespace {

JSONValue message(const char16_t* role, JSONValue content)
{
    return JSONValue::object({ { QStringLiteral("role"), role }, { QStringLiteral("content"), std::move(content) } });
}

JSONValue textPart(const QString& text)
{
    return JSONValue::object({ { QStringLiteral("type"), u"text" }, { QStringLiteral("text"), text } });
}

JSONValue imagePart(const QByteArray& jpeg)
{
    // The image travels inside the JSON as a data URL. Base64 writes every 3 bytes as 4
    // characters, so a JPEG of 300,000 bytes adds 400,000 characters to the body.
    const QString url = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    return JSONValue::object({
        { QStringLiteral("type"), u"image_url" },
        { QStringLiteral("image_url"), JSONValue::object({ { QStringLiteral("url"), url } }) },
    });
}

} // namespace

JSONValue::Object body(const LanguageModelRequest& request, const QString& modelID)
{
    // With two earlier turns and one image this gives six messages: the system prompt, four for
    // the turns, and a last one whose content has three parts (label, image, text).
    JSONValue::Array messages { message(u"system", request.systemPrompt) };
    for (const ConversationTurn& turn : request.history) {
        messages.push_back(message(u"user", turn.userText));
        messages.push_back(message(u"assistant", turn.assistantText));
    }
    // Without images the content is still an array, holding the single text part.
    JSONValue::Array parts;
    for (const LabeledImage& image : request.images) {
        parts.push_back(textPart(image.label));
        parts.push_back(imagePart(image.jpegData));
    }
    parts.push_back(textPart(request.userText));
    messages.push_back(message(u"user", std::move(parts)));
    return {
        { QStringLiteral("model"), modelID },
        { QStringLiteral("messages"), std::move(messages) },
        { QStringLiteral("stream"), true },
        { QStringLiteral("max_tokens"), 1024 },
        { QStringLiteral("temperature"), 0.7 },
    };
}

HTTPRequest urlRequest(const QUrl& baseURL, const JSONValue::Object& body, const ChatPurpose& purpose)
{
    HTTPRequest request = ServerRequest::makeJSON(baseURL, "POST", { QStringLiteral("v1"), QStringLiteral("chat") }, ServerTiming::chat, body);
    request.setHeader("Accept", "text/event-stream");
    request.setHeader("X-Tessary-Purpose", purpose.headerValue().toUtf8());
    request.setHeader("X-Tessary-Turn", purpose.turnID().toUtf8());
    return request;
}

std::optional<QString> textDelta(const QString& eventPayload)
{
    // The end marker is not valid JSON, so testing for it first spares a parse that could only
    // fail.
    if (eventPayload == u"[DONE]")
        return std::nullopt;
    JSONValue event;
    try {
        event = JSONText::read(eventPayload.toUtf8());
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue* choices = event.member(u"choices");
    const JSONValue::Array* list = choices ? choices->array() : nullptr;
    // Every entry has to be an object although only the first is read: one misshapen entry
    // discards the whole event. The check for an empty list also guards front() below.
    if (!list || list->empty()
        || !std::all_of(list->cbegin(), list->cend(), [](const JSONValue& choice) { return choice.object(); }))
        return std::nullopt;
    const JSONValue* delta = list->front().member(u"delta");
    // A delta without a content text, such as {"role":"assistant"}, gives nothing and does not
    // break the stream.
    const JSONValue* content = delta && delta->object() ? delta->member(u"content") : nullptr;
    std::optional<QString> text = content ? content->string() : std::nullopt;
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace velkin::OpenRouterRequestBuilder
