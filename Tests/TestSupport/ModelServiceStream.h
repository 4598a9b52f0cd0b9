#pragma once

#include "Core/JSON/JSONText.h"
#include "TestSupport/FakeVelkinServer.h"

#include <chrono>

namespace velkin {

// A streamed answer of the model service that the agent program speaks to:
// the response opens, then, `pause` later, its one output item is done and
// the response completes, as server-sent events.
inline FakeAnswer modelServiceStream(const JSONValue& item, int number, std::chrono::milliseconds pause = {})
{
    const QString id = QStringLiteral("resp_%1").arg(number);
    const auto event = [](const JSONValue& body) {
        return "event: " + body.member(u"type")->string()->toUtf8() + "\ndata: " + JSONText::write(body) + "\n\n";
    };
    const QByteArray created = event(JSONValue::object({ { QStringLiteral("type"), QStringLiteral("response.created") },
        { QStringLiteral("response"), JSONValue::object({ { QStringLiteral("id"), id } }) } }));
    const QByteArray done = event(JSONValue::object({ { QStringLiteral("type"), QStringLiteral("response.output_item.done") },
                                { QStringLiteral("output_index"), 0 }, { QStringLiteral("item"), item } }))
        + event(JSONValue::object({ { QStringLiteral("type"), QStringLiteral("response.completed") },
            { QStringLiteral("response"),
                JSONValue::object({ { QStringLiteral("id"), id },
                    { QStringLiteral("usage"),
                        JSONValue::object({ { QStringLiteral("input_tokens"), 1 }, { QStringLiteral("output_tokens"), 1 },
                            { QStringLiteral("total_tokens"), 2 } }) } }) } }));
    return { .status = 200, .headers = { { "Content-Type", "text/event-stream" } }, .chunks = { created, done },
        .chunkInterval = pause };
}

// The model's closing message of a turn, as the item of a streamed answer.
inline JSONValue modelServiceMessage(const QString& text)
{
    return JSONValue::object({ { QStringLiteral("type"), QStringLiteral("message") },
        { QStringLiteral("role"), QStringLiteral("assistant") }, { QStringLiteral("id"), QStringLiteral("msg_1") },
        { QStringLiteral("content"),
            JSONValue::array({ JSONValue::object({ { QStringLiteral("type"), QStringLiteral("output_text") },
                { QStringLiteral("text"), text } }) }) } });
}

} // namespace velkin
