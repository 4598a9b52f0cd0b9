/*
 * Posts a sentence with both voices as JSON and hands back the body of the answer. Building the
 * request is static and needs no client; synthesize adds the sending and the status check.
 */
#include "Providers/SpeechClient.h"

#include "Core/Support/Text.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"
#include "Providers/SpeechError.h"

namespace velkin {

SpeechClient::SpeechClient(std::shared_ptr<const ServerTransport> transport, QString voice, QString fallbackVoice)
    : m_transport(std::move(transport))
    , m_voice(std::move(voice))
    , m_fallbackVoice(std::move(fallbackVoice))
{
}

HTTPRequest SpeechClient::speechRequest(const QUrl& baseURL, const QString& voice, const QString& fallbackVoice,
    const QString& text)
{
    HTTPRequest request = ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("voice"), QStringLiteral("speech") }, ServerTiming::speech,
        {
            { QStringLiteral("text"), text },
            { QStringLiteral("voice"), voice },
            { QStringLiteral("fallbackVoice"), fallbackVoice },
        });
    request.setHeader("Accept", "audio/mpeg");
    return request;
}

QCoro::Task<QByteArray> SpeechClient::synthesize(QString sentence)
{
    // Held locally so that the transport lasts through the wait even when the client is destroyed
    // meanwhile; no field is read after it.
    const auto transport = m_transport;
    HTTPRequest request = speechRequest(transport->baseURL(), m_voice, m_fallbackVoice, sentence);
    const HTTPLoaded loaded = co_await transport->data(std::move(request));
    // A refusal's body is decoded as text for the error, never returned as a clip.
    if (!ServerRequest::isSuccess(loaded.response.status))
        throw SpeechError(loaded.response.status, Text::fromUtf8(loaded.body));
    co_return loaded.body;
}

} // namespace velkin
