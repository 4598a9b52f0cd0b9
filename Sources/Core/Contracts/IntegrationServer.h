#pragma once

#include "Core/Integrations/IntegrationStatuses.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The settings side of connected apps: which apps are connected, connecting,
// disconnecting and naming accounts. Every operation throws IntegrationError.
class IntegrationServer {
public:
    virtual ~IntegrationServer() = default;

    // With `withLogos`, each app's logo address too.
    virtual QCoro::Task<IntegrationStatuses> statuses(bool withLogos) = 0;

    // The page on which the user signs in to the app. `label` names the
    // account about to be connected; `replacing` is an account the new
    // connection takes the place of.
    virtual QCoro::Task<QUrl> connect(QString slug, std::optional<QString> label, std::optional<QString> replacing) = 0;

    // Disconnects the app, or only the given account of it.
    virtual QCoro::Task<void> disconnect(QString slug, std::optional<QString> account) = 0;

    virtual QCoro::Task<void> rename(QString account, QString label) = 0;

    // A first account, replacing none.
    QCoro::Task<QUrl> connect(QString slug) { return connect(std::move(slug), std::nullopt, std::nullopt); }

    // The whole app.
    QCoro::Task<void> disconnect(QString slug) { return disconnect(std::move(slug), std::nullopt); }
};

} // namespace velkin
