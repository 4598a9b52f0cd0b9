/*
 * Answers a client's text frames with JSON transcription messages on the socket they arrived on.
 * The constructor installs the handler, which tests each frame for the finalize request and builds
 * the reply.
 */
#include "TestSupport/FakeDeepgramService.h"

#include "Core/JSON/JSONText.h"

namespace velkin {

FakeDeepgramService::FakeDeepgramService()
{
    // Captures `this`, so the transcript is read for each frame and a test can change it between
    // frames.
    onText = [this](QWebSocket& socket, const QString& message) {
        if (isControl(message, u"Finalize") && finalTranscript)
            socket.sendTextMessage(results(*finalTranscript, true, true));
    };
}

bool FakeDeepgramService::isControl(const QString& message, QStringView type)
{
    try {
        const JSONValue control = JSONText::read(message.toUtf8());
        const JSONValue* member = control.member(u"type");
        return member && member->string() == type.toString();
    } catch (const JSONError&) {
        // Text that is not valid JSON is simply no match, so the handler ignores it instead of
        // throwing.
        return false;
    }
}

QString FakeDeepgramService::results(const QString& transcript, bool isFinal, bool fromFinalize)
{
    const JSONValue alternative = JSONValue::object({ { QStringLiteral("transcript"), transcript } });
    const JSONValue message = JSONValue::object({
        { QStringLiteral("type"), u"Results" },
        { QStringLiteral("is_final"), isFinal },
        { QStringLiteral("from_finalize"), fromFinalize },
        { QStringLiteral("channel"),
            JSONValue::object({ { QStringLiteral("alternatives"), JSONValue::array({ alternative }) } }) },
    });
    return QString::fromUtf8(JSONText::write(message));
}

} // namespace velkin
