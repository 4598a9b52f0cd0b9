/*
 * Streams a model's reply as text deltas. streamResponse hands its work to a generator that builds
 * the request, opens the transfer, feeds each arriving piece to an event parser and yields the
 * text found in the completed events. A failure on that path is kept, logged and then thrown on to
 * the reader. Separately, warmUp sends a health request through the same transport, ahead of the
 * first reply.
 */
#include "Providers/OpenRouterProvider.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"
#include "Providers/OpenRouterError.h"
#include "Providers/OpenRouterRequestBuilder.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerSentEventsParser.h"
#include "Providers/ServerStatus.h"

namespace velkin {

namespace {

// A refused request's body with its line ends dropped.
QString joinedLines(const QByteArray& body)
{
    QString text = Text::fromUtf8(body);
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

void logFailure(const std::exception_ptr& failure)
{
    QString description;
    try {
        // The handlers run from the most specific to the most general. A refusal has to be caught
        // as OpenRouterError first, since a later handler would log its message, which quotes the
        // body.
        std::rethrow_exception(failure);
    } catch (const OpenRouterError& refused) {
        description = QStringLiteral("HTTP %1").arg(refused.statusCode());
    } catch (const Error& error) {
        description = error.message();
    } catch (const std::exception& other) {
        description = QString::fromUtf8(other.what());
    }
    qCCritical(Log::providers()).noquote() << QStringLiteral("OpenRouter stream failed: %1").arg(description);
}

// The parameters are taken by value because the generator's body runs only as it is read, when the
// caller's own objects may be gone.
QCoro::AsyncGenerator<QString> stream(std::shared_ptr<const ServerTransport> transport, QString modelID,
    LanguageModelRequest request)
{
    std::exception_ptr failure;
    try {
        const HTTPRequest sent = OpenRouterRequestBuilder::urlRequest(
            transport->baseURL(), OpenRouterRequestBuilder::body(request, modelID), request.purpose);
        HTTPOpened opened = co_await transport->bytes(sent);
        if (!ServerRequest::isSuccess(opened.response.status)) {
            // Copied before opened is moved from, since the error below still needs it.
            const int status = opened.response.status;
            const HTTPLoaded refused = co_await HTTPLoading::readAll(std::move(opened));
            throw OpenRouterError(status, joinedLines(refused.body));
        }
        ServerSentEventsParser parser;
        while (true) {
            const std::optional<QByteArray> piece = co_await opened.body.next();
            if (!piece)
                break;
            const QStringList payloads = parser.feed(*piece);
            for (const QString& payload : payloads) {
                // An event without text, "[DONE]" included, is skipped and the loop reads on; it
                // is the end of the body that finishes a successful stream.
                if (std::optional<QString> delta = OpenRouterRequestBuilder::textDelta(payload))
                    co_yield std::move(*delta);
            }
        }
    } catch (...) {
        // A reader that drops the generator early destroys it at its suspension point without
        // passing here, so merely stopping is not logged as a failure.
        failure = std::current_exception();
    }
    if (failure) {
        logFailure(failure);
        std::rethrow_exception(failure);
    }
}

} // namespace

OpenRouterProvider::OpenRouterProvider(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::AsyncGenerator<QString> OpenRouterProvider::streamResponse(LanguageModelRequest request)
{
    return stream(m_dependencies.transport, m_dependencies.modelID, std::move(request));
}

void OpenRouterProvider::warmUp() const
{
    // The task captures this shared pointer and not the provider, so it does not depend on the
    // provider staying alive.
    const auto transport = m_dependencies.transport;
    detach(
        [transport]() -> QCoro::Task<void> {
            // The health probe's request, but through the transport: the
            // connection it opens is the one the chats will use.
            const HTTPRequest health = ServerStatus::healthRequest(transport->baseURL());
            try {
                co_await transport->data(health);
            } catch (...) {
                // Only the open connection matters.
            }
        },
        nullptr, Log::providers());
}

} // namespace velkin
