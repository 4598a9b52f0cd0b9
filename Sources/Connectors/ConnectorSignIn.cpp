#include "Connectors/ConnectorSignIn.h"

#include "Core/Support/Log.h"
#include "Core/Support/PKCE.h"

#include <QScopeGuard>
#include <QUrlQuery>

#include <map>

namespace velkin {

const QString ConnectorSignIn::unfinishedMessage = QStringLiteral("Sign-in didn't finish. You can close this tab.");

namespace {

OAuthError asOAuthError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OAuthError& error) {
        return error;
    } catch (const Error& error) {
        return OAuthError::failed(error.message());
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("A connector's sign-in failed unexpectedly: %1")
                                                  .arg(QString::fromUtf8(error.what()));
        return OAuthError::failed(QString::fromUtf8(error.what()));
    } catch (...) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("A connector's sign-in failed with an exception of unknown type");
        return OAuthError::failed(QStringLiteral("The sign-in failed."));
    }
}

// The redirect's query items; an item without a value is empty, and the last
// of repeated names wins.
std::map<QString, QString> queryItems(const QUrl& url)
{
    std::map<QString, QString> items;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items.insert_or_assign(name, value);
    return items;
}

} // namespace

QString ConnectorSignIn::signedInMessage(const QString& name)
{
    return QStringLiteral("You're signed in to ") + name + QStringLiteral(". You can close this tab.");
}

QString ConnectorSignIn::page(const QString& message)
{
    QString escaped = message;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Velkin</title></head>"
                          "<body style=\"font-family:-apple-system,sans-serif;display:flex;height:90vh;"
                          "align-items:center;justify-content:center\"><p style=\"font-size:17px\">")
        + escaped + QStringLiteral("</p></body></html>");
}

QCoro::Task<ConnectorSignIn::Result> ConnectorSignIn::run(QUrl serverURL, QString name, std::optional<QUrl> resourceMetadata,
                                                          std::optional<OAuthClient> existing) const
{
    // Copied, so that the run does not depend on this object staying alive.
    const Dependencies dependencies = m_dependencies;
    const std::unique_ptr<LoopbackListening> listener = dependencies.makeListener();
    const auto stopListener = qScopeGuard([&listener] { listener->stop(); });
    std::exception_ptr failure;
    try {
        std::optional<OAuthClient> client;
        int port = 0;
        if (existing) {
            try {
                port = co_await listener->start(existing->port);
                client = existing;
            } catch (const Error& taken) {
                // Its port is taken: a new client is registered for another.
                qCInfo(Log::agents()).noquote()
                    << QStringLiteral("A connector's sign-in port %1 cannot be had (%2); registering a new client")
                           .arg(QString::number(existing->port), taken.message());
            }
        }
        if (!client) {
            port = co_await listener->start(0);
            const OAuthServer server = co_await dependencies.oauth.discover(serverURL, resourceMetadata);
            client = co_await dependencies.oauth.registerClient(server, port);
        }

        const MCPOAuth::PKCE pkce = MCPOAuth::pkce();
        const QString state = PKCE::randomValue();
        co_await dependencies.browser.open(MCPOAuth::authorizationURL(*client, state, pkce.challenge));

        const std::optional<QUrl> redirect = co_await listener->callback(MCPOAuth::waitSeconds);
        if (!redirect)
            co_return OAuthError(OAuthError::TimedOut {});

        const auto items = queryItems(*redirect);
        const auto returnedState = items.find(QStringLiteral("state"));
        if (returnedState == items.end() || returnedState->second != state) {
            listener->finish(page(unfinishedMessage));
            co_return OAuthError(OAuthError::StateMismatch {});
        }
        const auto code = items.find(QStringLiteral("code"));
        if (code == items.end() || code->second.isEmpty()) {
            listener->finish(page(unfinishedMessage));
            co_return OAuthError(OAuthError::Cancelled {});
        }

        try {
            const OAuthTokens tokens = co_await dependencies.oauth.exchange(code->second, pkce.verifier, *client,
                                                                            dependencies.clock.now());
            listener->finish(page(signedInMessage(name)));
            co_return OAuthState { .client = client, .tokens = tokens };
        } catch (...) {
            failure = std::current_exception();
        }
        listener->finish(page(unfinishedMessage));
    } catch (...) {
        failure = std::current_exception();
    }
    co_return asOAuthError(failure);
}

} // namespace velkin
