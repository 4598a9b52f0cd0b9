/*
 * Builds the sign-in and account requests and judges their answers. The static functions hold the
 * rules for status and body, while the coroutines only send through the shared transport and pass
 * the answer on. Sign-in runs in order: make a state and a verifier, open the start address with
 * the verifier's challenge, then redeem the returned ticket together with that same verifier.
 * redeem and me let failures through, whereas checkSession and deleteAccount turn them into result
 * values.
 */
#include "Providers/AuthClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/PKCE.h"
#include "Providers/ServerError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"
#include "Providers/StatusCodeError.h"

namespace velkin {

namespace {

// The account object of "v1/me" and of the redeem answer's "user".
Account accountBody(const JSONValue& value)
{
    const JSONCodec::Fields fields(value, QStringLiteral("account"));
    return Account { fields.string(u"email"), fields.string(u"name") };
}

} // namespace

AuthClient::AuthClient(std::shared_ptr<const ServerTransport> transport) : m_transport(std::move(transport)) { }

QString AuthClient::makeState()
{
    // Each call gives a new random value, so state and verifier take one call each. The caller has
    // to keep the verifier until redeem, because the start address holds only its challenge.
    return PKCE::randomValue();
}

QString AuthClient::challenge(const QString& verifier)
{
    return PKCE::challenge(verifier);
}

QUrl AuthClient::startURL(const QUrl& baseURL, const QString& state, const QString& challenge)
{
    return ServerRequest::endpoint(baseURL,
        { QStringLiteral("v1"), QStringLiteral("auth"), QStringLiteral("google"), QStringLiteral("start") },
        { { QStringLiteral("state"), state }, { QStringLiteral("challenge"), challenge } });
}

HTTPRequest AuthClient::sessionRequest(const QUrl& baseURL, const QString& ticket, const QString& verifier)
{
    return ServerRequest::makeJSON(baseURL, "POST",
        { QStringLiteral("v1"), QStringLiteral("auth"), QStringLiteral("session") }, ServerTiming::redeem,
        { { QStringLiteral("ticket"), ticket }, { QStringLiteral("verifier"), verifier } });
}

SignedInSession AuthClient::session(const QByteArray& body, int statusCode)
{
    if (!ServerRequest::isSuccess(statusCode))
        throw AuthError(statusCode);
    try {
        const JSONValue document = JSONText::read(body);
        const JSONCodec::Fields fields(document, QStringLiteral("session"));
        SignedInSession session { fields.string(u"token"), accountBody(fields.required(u"user")) };
        // An empty token leaves the block without returning and meets the same throw as a body
        // that does not decode.
        if (!session.token.isEmpty())
            return session;
    } catch (const JSONError&) {
    }
    // Also reached after a success status: an AuthError holding 200 means that the answer was
    // unusable, not that the server refused.
    throw AuthError(statusCode);
}

QCoro::Task<SignedInSession> AuthClient::redeem(QString ticket, QString verifier) const
{
    // The coroutine holds its own reference, so the transport outlasts a client that is destroyed
    // during the wait.
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await transport->data(sessionRequest(transport->baseURL(), ticket, verifier));
    co_return session(loaded.body, loaded.response.status);
}

HTTPRequest AuthClient::meRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", { QStringLiteral("v1"), QStringLiteral("me") }, ServerTiming::account);
}

Account AuthClient::account(const QByteArray& body, int statusCode)
{
    if (!ServerRequest::isSuccess(statusCode))
        throw AuthError(statusCode);
    try {
        return accountBody(JSONText::read(body));
    } catch (const JSONError&) {
        throw AuthError(statusCode);
    }
}

QCoro::Task<Account> AuthClient::me() const
{
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await transport->data(meRequest(transport->baseURL()));
    co_return account(loaded.body, loaded.response.status);
}

QCoro::Task<SessionCheck> AuthClient::checkSession() const
{
    // A failure inside me() is kept in the task and thrown at the co_await, which is why awaiting
    // inside the try is enough to catch it.
    QCoro::Task<Account> asked = me();
    // Only a ServerError counts as signed out. An AuthError, say from a 500 or from a 200 that
    // names no account, reaches the general handler and gives Offline.
    try {
        Account confirmed = co_await std::move(asked);
        co_return SessionCheck { SessionCheck::Confirmed { std::move(confirmed) } };
    } catch (const ServerError&) {
        co_return SessionCheck { SessionCheck::SignedOut {} };
    } catch (const std::exception&) {
        // An unusable answer never signs the user out.
        co_return SessionCheck { SessionCheck::Offline {} };
    }
}

HTTPRequest AuthClient::deleteAccountRequest(const QUrl& baseURL)
{
    return ServerRequest::make(
        baseURL, "DELETE", { QStringLiteral("v1"), QStringLiteral("me") }, ServerTiming::deleteAccount);
}

AccountDeletion AuthClient::deletion(int statusCode, const QByteArray& data)
{
    // Success is matched exactly: a 200 falls to the default and is reported as Unreachable, not
    // as a deletion.
    switch (statusCode) {
    case 204:
        return AccountDeletion::Deleted;
    case 401:
        return AccountDeletion::SignedOut;
    case 502:
        try {
            const JSONValue body = JSONText::read(data);
            const JSONValue* error = body.member(u"error");
            // string() gives an empty optional for a value that is not a string, and that never
            // equals the text, so such an error ends as Unreachable like any other 502.
            if (error && error->string() == QStringLiteral("integrations"))
                return AccountDeletion::IntegrationsFailed;
        } catch (const JSONError&) {
        }
        return AccountDeletion::Unreachable;
    default:
        return AccountDeletion::Unreachable;
    }
}

QCoro::Task<AccountDeletion> AuthClient::deleteAccount() const
{
    const auto transport = m_transport;
    QCoro::Task<HTTPLoaded> sent = transport->data(deleteAccountRequest(transport->baseURL()));
    // A ServerError from the transport gives the same SignedOut as a 401 judged by deletion, so
    // callers have one case to handle.
    try {
        const HTTPLoaded loaded = co_await std::move(sent);
        co_return deletion(loaded.response.status, loaded.body);
    } catch (const ServerError&) {
        co_return AccountDeletion::SignedOut;
    } catch (const std::exception&) {
        co_return AccountDeletion::Unreachable;
    }
}

HTTPRequest AuthClient::signOutRequest(const QUrl& baseURL)
{
    // Only the request is made here; no method of this class sends it.
    return ServerRequest::make(
        baseURL, "POST", { QStringLiteral("v1"), QStringLiteral("auth"), QStringLiteral("signout") }, ServerTiming::signOut);
}

} // namespace velkin
