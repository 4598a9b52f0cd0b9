#pragma once

#include "Core/Account/Account.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/AccountDeletion.h"
#include "Providers/ServerTransport.h"
#include "Providers/SessionCheck.h"
#include "Providers/SignedInSession.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// Sign-in and the account on the server. Sign-in: the sheet's start address,
// the random state and PKCE verifier (S256), and the trade of the one-time
// ticket for a token. Account: who is signed in, whether the session holds,
// deleting the account and the sign-out request.
class AuthClient {
public:
    explicit AuthClient(std::shared_ptr<const ServerTransport> transport);

    // 32 bytes from the system's secure generator, base64url without padding:
    // 43 characters. Used for the state and the verifier alike.
    static QString makeState();
    // The S256 challenge of a verifier: SHA-256 of its UTF-8, base64url.
    static QString challenge(const QString& verifier);

    // The page opened in the sign-in sheet, with the query items "state" and
    // "challenge" only: it never carries the verifier.
    static QUrl startURL(const QUrl& baseURL, const QString& state, const QString& challenge);
    // POST "v1/auth/session": the one request that carries the verifier.
    static HTTPRequest sessionRequest(const QUrl& baseURL, const QString& ticket, const QString& verifier);
    // A 2xx with a non-empty token and a whole account; anything else throws
    // AuthError with the status.
    static SignedInSession session(const QByteArray& body, int statusCode);
    // Failures of the transport pass unchanged.
    QCoro::Task<SignedInSession> redeem(QString ticket, QString verifier) const;

    // GET "v1/me".
    static HTTPRequest meRequest(const QUrl& baseURL);
    // A 2xx whose body names the account; anything else throws AuthError.
    static Account account(const QByteArray& body, int statusCode);
    // Failures of the transport pass unchanged.
    QCoro::Task<Account> me() const;
    // Never fails: a refused token is signedOut, every other failure offline.
    QCoro::Task<SessionCheck> checkSession() const;

    // DELETE "v1/me".
    static HTTPRequest deleteAccountRequest(const QUrl& baseURL);
    // Only a 204 deletes; a 502 that names "integrations" kept the account.
    static AccountDeletion deletion(int statusCode, const QByteArray& data);
    // Never fails.
    QCoro::Task<AccountDeletion> deleteAccount() const;

    // POST "v1/auth/signout", sent outside the transport so that its refusal
    // cannot trigger the sign-out rule again.
    static HTTPRequest signOutRequest(const QUrl& baseURL);

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
