#include "Connectors/StreamableHTTPTransport.h"

#include "Connectors/MCPError.h"
#include "Connectors/MCPLimits.h"
#include "Connectors/MCPTimeout.h"
#include "Connectors/SSEParser.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "HTTP/HTTPLoadError.h"

#include <QPointer>
#include <QRegularExpression>

namespace velkin {

namespace {

bool isInitialize(const JSONValue& message)
{
    const JSONValue* method = message.member(u"method");
    return method && method->string() == QStringLiteral("initialize");
}

// A failure while a reply is being opened or read, as the session sees it.
MCPError mapped(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const MCPError& error) {
        return error;
    } catch (const HTTPLoadError& error) {
        switch (error.kind()) {
        case HTTPLoadError::Kind::NeverSent:
            return MCPError(MCPError::NotSent {});
        case HTTPLoadError::Kind::Cancelled:
            return MCPError(MCPError::TimedOut {});
        case HTTPLoadError::Kind::BadResponse:
            return MCPError(MCPError::BadResponse {});
        case HTTPLoadError::Kind::Other:
            return MCPError(MCPError::Unreachable { error.message() });
        }
    } catch (const Error& error) {
        return MCPError(MCPError::Unreachable { error.message() });
    } catch (const std::exception& error) {
        return MCPError(MCPError::Unreachable { QString::fromUtf8(error.what()) });
    }
    return MCPError(MCPError::Unreachable { QStringLiteral("The request failed.") });
}

MCPError gone()
{
    return MCPError(MCPError::Stopped {});
}

} // namespace

StreamableHTTPTransport::StreamableHTTPTransport(QUrl url, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_dependencies(std::move(dependencies))
{
}

std::optional<QUrl> StreamableHTTPTransport::resourceMetadata(const std::optional<QByteArray>& header)
{
    if (!header)
        return std::nullopt;
    static const QRegularExpression parameter(QStringLiteral("resource_metadata=\"([^\"]+)\""));
    const auto match = parameter.match(QString::fromUtf8(*header));
    if (!match.hasMatch())
        return std::nullopt;
    const QUrl url(match.captured(1), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

std::optional<JSONValue> StreamableHTTPTransport::reply(QByteArrayView body, qint64 id)
{
    JSONValue value;
    try {
        value = JSONText::read(body);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue wanted(id);
    const auto answers = [&wanted](const JSONValue& candidate) {
        const JSONValue* candidateID = candidate.member(u"id");
        return candidateID && *candidateID == wanted
            && (candidate.member(u"result") || candidate.member(u"error"));
    };
    if (const auto* items = value.array()) {
        for (const auto& item : *items) {
            if (answers(item))
                return item;
        }
        return std::nullopt;
    }
    if (answers(value))
        return value;
    return std::nullopt;
}

QCoro::Task<StreamableHTTPTransport::Post> StreamableHTTPTransport::post(JSONValue message, std::chrono::milliseconds timeout)
{
    QPointer guard(this);
    Post post;
    post.request.method = "POST";
    post.request.url = m_url;
    post.request.timeout = double(timeout.count()) / 1000.0;
    post.request.setHeader("Content-Type", "application/json");
    post.request.setHeader("Accept", "application/json, text/event-stream");
    if (m_protocolVersion)
        post.request.setHeader("MCP-Protocol-Version", m_protocolVersion->toUtf8());
    if (m_sessionID) {
        post.request.setHeader("Mcp-Session-Id", *m_sessionID);
        post.carriedSession = true;
    }
    if (m_dependencies.authorization) {
        const auto authorization = m_dependencies.authorization;
        const auto token = co_await authorization();
        if (!guard)
            throw gone();
        if (token)
            post.request.setHeader("Authorization", "Bearer " + token->toUtf8());
    }
    post.request.body = JSONText::write(message);
    co_return post;
}

QCoro::Task<HTTPOpened> StreamableHTTPTransport::open(HTTPRequest request, CancelToken cancel)
{
    HTTPLoading& loader = m_dependencies.loader;
    std::exception_ptr failure;
    try {
        co_return co_await loader.open(std::move(request), std::move(cancel));
    } catch (...) {
        failure = std::current_exception();
    }
    throw mapped(failure);
}

void StreamableHTTPTransport::check(const HTTPResponse& response, bool isInitialize, bool carriedSession)
{
    const int status = response.status;
    if (status >= 200 && status <= 299)
        return;
    if (status == 401)
        throw MCPError(MCPError::Unauthorized { resourceMetadata(response.header("WWW-Authenticate")) });
    if (status == 403)
        throw MCPError(MCPError::Forbidden {});
    if (status == 404 && carriedSession) {
        m_sessionID.reset();
        throw MCPError(MCPError::SessionExpired {});
    }
    if ((status == 404 || status == 405) && isInitialize)
        throw MCPError(MCPError::NotStreamable {});
    throw MCPError(MCPError::Unreachable { QStringLiteral("HTTP %1").arg(status) });
}

QCoro::Task<JSONValue> StreamableHTTPTransport::request(JSONValue message, qint64 id, std::chrono::milliseconds timeout)
{
    // Named, not written inside the co_await: GCC 12 destroys a lambda
    // temporary of a co_await expression twice.
    auto exchange = [guard = QPointer(this), message = std::move(message), id, timeout](CancelToken cancel) -> QCoro::Task<JSONValue> {
        if (!guard)
            throw gone();
        co_return co_await guard->exchange(message, id, timeout, cancel);
    };
    co_return co_await withTimeout(m_dependencies.sleeper, timeout, std::move(exchange));
}

QCoro::Task<JSONValue> StreamableHTTPTransport::exchange(JSONValue message, qint64 id, std::chrono::milliseconds timeout, CancelToken cancel)
{
    QPointer guard(this);
    const bool initialize = isInitialize(message);
    if (initialize) {
        m_sessionID.reset();
        m_protocolVersion.reset();
    }
    Post post = co_await this->post(std::move(message), timeout);
    if (!guard)
        throw gone();
    HTTPOpened opened = co_await open(std::move(post.request), cancel);
    if (!guard)
        throw gone();
    check(opened.response, initialize, post.carriedSession);
    if (const auto session = opened.response.header("Mcp-Session-Id"); session && !session->isEmpty())
        m_sessionID = *session;

    const QByteArray contentType = opened.response.header("Content-Type").value_or(QByteArray()).toLower();
    std::exception_ptr failure;
    try {
        if (contentType.startsWith("text/event-stream")) {
            SSEParser parser;
            while (const auto piece = co_await opened.body.next()) {
                for (const auto& event : parser.feed(*piece)) {
                    if (auto answer = reply(event.data.toUtf8(), id))
                        co_return std::move(*answer);
                }
            }
            if (const auto event = parser.finish()) {
                if (auto answer = reply(event->data.toUtf8(), id))
                    co_return std::move(*answer);
            }
            throw MCPError(MCPError::BadResponse {});
        }
        QByteArray body;
        while (const auto piece = co_await opened.body.next()) {
            if (body.size() + piece->size() > MCPLimits::messageBytes)
                throw MCPError(MCPError::BadResponse {});
            body.append(*piece);
        }
        if (auto answer = reply(body, id))
            co_return std::move(*answer);
        throw MCPError(MCPError::BadResponse {});
    } catch (...) {
        failure = std::current_exception();
    }
    throw mapped(failure);
}

QCoro::Task<void> StreamableHTTPTransport::notify(JSONValue message)
{
    QPointer guard(this);
    Post post = co_await this->post(std::move(message), notificationTimeout);
    if (!guard)
        throw gone();
    HTTPOpened opened = co_await open(std::move(post.request), {});
    std::exception_ptr failure;
    try {
        while (co_await opened.body.next()) { }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw mapped(failure);
    if (!guard)
        throw gone();
    check(opened.response, false, post.carriedSession);
}

void StreamableHTTPTransport::setProtocolVersion(QString version)
{
    m_protocolVersion = std::move(version);
}

QCoro::Task<void> StreamableHTTPTransport::close()
{
    if (!m_sessionID)
        co_return;
    HTTPRequest request;
    request.method = "DELETE";
    request.url = m_url;
    request.timeout = double(std::chrono::milliseconds(deleteTimeout).count()) / 1000.0;
    request.setHeader("Mcp-Session-Id", *std::exchange(m_sessionID, std::nullopt));
    HTTPLoading& loader = m_dependencies.loader;
    try {
        co_await loader.load(std::move(request));
    } catch (const Error&) {
        // Ending the session is a courtesy; the server drops it in time.
    } catch (...) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("Ending a connector's session failed unexpectedly: %1")
                                                  .arg(errorText(std::current_exception()));
    }
}

} // namespace velkin
