/*
 * Plays the server side of a speech session: a greeting when a socket connects, then a transcript
 * for a frame that commits. Both handlers are installed by the constructor and build their JSON
 * through the same helper.
 */
#include "TestSupport/FakeElevenLabsService.h"

#include "Core/JSON/JSONText.h"

namespace velkin {

FakeElevenLabsService::FakeElevenLabsService()
{
    onConnected = [this](QWebSocket& socket) {
        // Read as each socket connects, so a test that wants no greeting must clear it before
        // then.
        if (startsSessions)
            socket.sendTextMessage(message(u"session_started"));
    };
    onText = [this](QWebSocket& socket, const QString& text) {
        if (isCommit(text) && committedTranscript)
            socket.sendTextMessage(message(u"committed_transcript", *committedTranscript));
    };
}

bool FakeElevenLabsService::isCommit(const QString& frame)
{
    try {
        const JSONValue chunk = JSONText::read(frame.toUtf8());
        const JSONValue* commit = chunk.member(u"commit");
        // The flag must be present and true: a chunk without it, or with false, gets no
        // transcript.
        return commit && commit->boolean() == true;
    } catch (const JSONError&) {
        return false;
    }
}

QString FakeElevenLabsService::message(const char16_t* type, const QString& text)
{
    return QString::fromUtf8(JSONText::write(
        JSONValue::object({ { QStringLiteral("message_type"), type }, { QStringLiteral("text"), text } })));
}

QString FakeElevenLabsService::failure(const char16_t* type, const QString& error)
{
    return QString::fromUtf8(JSONText::write(
        JSONValue::object({ { QStringLiteral("message_type"), type }, { QStringLiteral("error"), error } })));
}

} // namespace velkin
