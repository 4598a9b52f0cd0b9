#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/IntegrationConnectOutcome.h"
#include "Core/Contracts/IntegrationServer.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"
#include "Providers/WebSheetResult.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace velkin {

// The server's client for connected apps: the settings side (which apps are
// connected, connecting, disconnecting, naming accounts), which fails with
// IntegrationError, and the acting side (finding and running actions), which
// fails only with AgentServerError's SignedOut or Unreachable. An answer with
// a successful status but a body that cannot be used counts as unreachable,
// never as an empty success. It keeps nothing but the shared transport, so
// one can be made wherever it is needed.
class IntegrationClient final : public IntegrationServer, public AppActionServer {
public:
    explicit IntegrationClient(std::shared_ptr<const ServerTransport> transport);

    QCoro::Task<IntegrationStatuses> statuses(bool withLogos) override;
    QCoro::Task<QUrl> connect(QString slug, std::optional<QString> label, std::optional<QString> replacing) override;
    QCoro::Task<void> disconnect(QString slug, std::optional<QString> account) override;
    QCoro::Task<void> rename(QString account, QString label) override;
    using IntegrationServer::connect;
    using IntegrationServer::disconnect;

    QCoro::Task<AppActionSearch> findActions(QString query, std::optional<QString> app) override;
    QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account) override;
    using AppActionServer::runAction;

    // How the connect sign-in page ended: connected only when it came back to
    // the host "integrations" with "result=connected". Never Failed: that is
    // for a connect call that failed before any page was shown.
    static IntegrationConnectOutcome outcome(const WebSheetResult& result);

    // The requests the operations send. Slugs and account identifiers each
    // travel as one percent-encoded path segment.
    static HTTPRequest statusesRequest(const QUrl& baseURL, bool withLogos);
    // Without a body and without a content type.
    static HTTPRequest connectRequest(const QUrl& baseURL, const QString& slug);
    // With a body holding the values given; the one above when neither is.
    static HTTPRequest connectRequest(const QUrl& baseURL, const QString& slug, const std::optional<QString>& label,
        const std::optional<QString>& replacing);
    static HTTPRequest disconnectRequest(const QUrl& baseURL, const QString& slug,
        const std::optional<QString>& account);
    static HTTPRequest renameRequest(const QUrl& baseURL, const QString& account, const QString& label);
    static HTTPRequest searchRequest(const QUrl& baseURL, const QString& query, const std::optional<QString>& app);
    // Throws JSONError when the arguments hold a number JSON cannot carry.
    static HTTPRequest runRequest(const QUrl& baseURL, const QString& action, const JSONValue::Object& arguments,
        bool approved, const std::optional<QString>& account);

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
