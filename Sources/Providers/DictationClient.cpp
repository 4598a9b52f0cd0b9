/*
 * Sends one dictated text for clean-up and decodes the single answer. cleanUp builds the body with
 * request, awaits the transport and either returns both decoded members or throws with the status.
 */
#include "Providers/DictationClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Providers/DictationClientError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin {

DictationClient::DictationClient(std::shared_ptr<const ServerTransport> transport)
    : m_transport(std::move(transport))
{
}

HTTPRequest DictationClient::request(const QUrl& baseURL, const QString& text, const QStringList& words)
{
    return ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("dictation"), QStringLiteral("cleanup") }, ServerTiming::dictationCleanup,
        { { QStringLiteral("text"), text }, { QStringLiteral("words"), JSONCodec::strings(words) } });
}

QCoro::Task<DictationCleanup> DictationClient::cleanUp(QString text, QStringList words) const
{
    // The coroutine's own reference keeps the transport alive across the co_await, even when this
    // client is destroyed meanwhile.
    const auto transport = m_transport;
    const HTTPRequest sent = request(transport->baseURL(), text, words);
    const HTTPLoaded answer = co_await transport->data(sent);
    const int status = answer.response.status;
    if (ServerRequest::isSuccess(status)) {
        try {
            const JSONValue json = JSONText::read(answer.body);
            const JSONCodec::Fields fields(json, QStringLiteral("dictation clean-up answer"));
            const DictationCleanup cleanup { fields.string(u"text"), fields.boolean(u"cleaned") };
            co_return cleanup;
        } catch (const JSONError&) {
            // An answer without its text is as unusable as a refusal.
        }
    }
    // Also reached by a success whose body did not decode, so the status in this error can be 200.
    throw DictationClientError(status);
}

} // namespace velkin
