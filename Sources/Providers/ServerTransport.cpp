#include "Providers/ServerTransport.h"

#include "Providers/ServerError.h"

namespace velkin {

namespace {

HTTPRequest withToken(HTTPRequest request, const std::optional<QString>& token)
{
    // Replaces any header of the client's: the sent token is what counts for
    // the sign-out rule. The loader never lets it follow a redirect to
    // another origin.
    if (token)
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
    return request;
}

} // namespace

ServerTransport::ServerTransport(QUrl baseURL, TokenSource token, std::function<void()> onSignedOut,
    std::shared_ptr<HTTPLoading> urlSession)
    : m_baseURL(std::move(baseURL))
    , m_token(std::move(token))
    , m_onSignedOut(std::move(onSignedOut))
    , m_urlSession(std::move(urlSession))
{
}

HTTPRequest ServerTransport::authorized(HTTPRequest request) const
{
    return withToken(std::move(request), m_token());
}

QCoro::Task<HTTPOpened> ServerTransport::bytes(HTTPRequest request) const
{
    const std::optional<QString> sentToken = m_token();
    HTTPOpened opened = co_await m_urlSession->open(withToken(std::move(request), sentToken));
    if (opened.response.status == 401) {
        // Only a refusal of the token still in use ends the session; one for
        // a token replaced or removed meanwhile leaves the new state alone.
        if (m_token() == sentToken)
            m_onSignedOut();
        throw ServerError();
    }
    co_return opened;
}

QCoro::Task<HTTPLoaded> ServerTransport::data(HTTPRequest request) const
{
    HTTPOpened opened = co_await bytes(std::move(request));
    co_return co_await HTTPLoading::readAll(std::move(opened));
}

} // namespace velkin
