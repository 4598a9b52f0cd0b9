/*
 * Reads and changes the server's copy of the memory over HTTP. Each operation builds its request
 * with a static builder, hands it to send, and gets back the whole memory that files decodes from
 * the answer. Transport failures are translated in send, and failures told by the status or the
 * body in files, so a caller awaiting the task handles one error type.
 */
#include "Providers/MemoryClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Providers/ServerError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin {

namespace {

const QStringList& memoryPath()
{
    // Fetching, saving and forgetting share this path and differ only in method and body; remember
    // and update are POSTs to "v1/memory/..." instead, without the "me" segment.
    static const QStringList segments { QStringLiteral("v1"), QStringLiteral("me"), QStringLiteral("memory") };
    return segments;
}

QStringList memoryAction(const QString& action)
{
    return { QStringLiteral("v1"), QStringLiteral("memory"), action };
}

JSONValue chatObject(const MemoryChat& chat)
{
    const JSONValue messages = JSONCodec::list(chat.messages, [](const MemoryMessage& message) {
        return JSONValue::object(
            { { QStringLiteral("role"), toString(message.speaker) }, { QStringLiteral("text"), message.text } });
    });
    return JSONValue::object({
        { QStringLiteral("title"), chat.title },
        { QStringLiteral("kind"), chat.isWozzle ? QStringLiteral("wozzle") : QStringLiteral("buddy") },
        { QStringLiteral("messages"), messages },
    });
}

// Whether a 409 says the memory is full rather than that it moved on.
bool isFull(const QByteArray& body)
{
    // A body that raises JSONError counts as not full, so a 409 that cannot be read is reported as
    // Changed and no parsing error escapes from files.
    try {
        const JSONValue json = JSONText::read(body);
        return JSONCodec::Fields(json, QStringLiteral("memory failure")).string(u"error") == u"memory_full";
    } catch (const JSONError&) {
        return false;
    }
}

MemoryServerError rejected(int statusCode)
{
    return MemoryServerError(MemoryServerError::Rejected { statusCode });
}

} // namespace

MemoryClient::MemoryClient(std::shared_ptr<const ServerTransport> transport)
    : m_transport(std::move(transport))
{
}

HTTPRequest MemoryClient::fetchRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", memoryPath(), ServerTiming::memory);
}

HTTPRequest MemoryClient::saveRequest(const QUrl& baseURL, const QString& profile, const QString& volatileText,
    qint64 baseRevision)
{
    return ServerRequest::makeJSON(baseURL, "PUT", memoryPath(), ServerTiming::saveMemory,
        {
            { QStringLiteral("profile"), profile },
            { QStringLiteral("volatile"), volatileText },
            { QStringLiteral("baseRevision"), baseRevision },
        });
}

HTTPRequest MemoryClient::rememberRequest(const QUrl& baseURL, const RememberedLine& line)
{
    // The line's JSON has to be an object, because its members become the whole request body. The
    // temporary value lives until the full expression ends, so the pointer into it stays valid
    // during the call.
    return ServerRequest::makeJSON(baseURL, "POST", memoryAction(QStringLiteral("remember")), ServerTiming::remember,
        *line.toJson().object());
}

HTTPRequest MemoryClient::updateRequest(const QUrl& baseURL, const MemoryUpdateRequest& request)
{
    return ServerRequest::makeJSON(baseURL, "POST", memoryAction(QStringLiteral("update")), ServerTiming::memoryUpdate,
        {
            { QStringLiteral("chats"), JSONCodec::list(request.chats, chatObject) },
            { QStringLiteral("remembered"),
                JSONCodec::list(request.remembered, [](const RememberedLine& line) { return line.toJson(); }) },
        });
}

HTTPRequest MemoryClient::forgetRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "DELETE", memoryPath(), ServerTiming::forgetMemory);
}

MemoryFiles MemoryClient::files(const QByteArray& body, int statusCode)
{
    if (ServerRequest::isSuccess(statusCode)) {
        try {
            return MemoryFiles::fromJson(JSONText::read(body));
        } catch (const JSONError&) {
            // The status here is a successful one: a 200 with an unreadable body ends as Rejected
            // with 200, so Rejected alone does not mean that the server refused.
            throw rejected(statusCode);
        }
    }
    if (statusCode == 429)
        throw MemoryServerError(MemoryServerError::Limit {});
    // The only failing status whose body is read, because it stands for two different errors.
    if (statusCode == 409) {
        if (isFull(body))
            throw MemoryServerError(MemoryServerError::Full {});
        throw MemoryServerError(MemoryServerError::Changed {});
    }
    throw rejected(statusCode);
}

QCoro::Task<MemoryFiles> MemoryClient::send(std::shared_ptr<const ServerTransport> transport, HTTPRequest request)
{
    HTTPLoaded answer;
    try {
        answer = co_await transport->data(std::move(request));
    } catch (const ServerError&) {
        // This handler has to stay ahead of the general one, so that being signed out is not
        // reported as Unreachable.
        throw MemoryServerError(MemoryServerError::SignedOut {});
    } catch (const std::exception&) {
        // No connection, a time-out, an answer that is not HTTP.
        throw MemoryServerError(MemoryServerError::Unreachable {});
    }
    // Kept outside the try, so that the errors files throws reach the caller as they are.
    co_return files(answer.body, answer.response.status);
}

// The bodies are texts and one integer, which always serialise, so the
// requests are built before the task starts.

QCoro::Task<MemoryFiles> MemoryClient::fetch()
{
    // Like the four operations below, this is a plain function and not a coroutine: m_transport is
    // read during the call itself, and the returned task owns its transport and request, so it no
    // longer needs the client.
    return send(m_transport, fetchRequest(m_transport->baseURL()));
}

QCoro::Task<MemoryFiles> MemoryClient::save(QString profile, QString volatileText, qint64 baseRevision)
{
    return send(m_transport, saveRequest(m_transport->baseURL(), profile, volatileText, baseRevision));
}

QCoro::Task<MemoryFiles> MemoryClient::remember(RememberedLine line)
{
    return send(m_transport, rememberRequest(m_transport->baseURL(), line));
}

QCoro::Task<MemoryFiles> MemoryClient::update(MemoryUpdateRequest request)
{
    return send(m_transport, updateRequest(m_transport->baseURL(), request));
}

QCoro::Task<MemoryFiles> MemoryClient::forget()
{
    return send(m_transport, forgetRequest(m_transport->baseURL()));
}

} // namespace velkin
