#pragma once

#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/IntegrationStatus.h"
#include "Core/Integrations/IntegrationStatuses.h"
#include "Core/Integrations/LocalToolkitEntry.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velkin {

// The user's apps that the language model may act in, and those that need
// the user to sign in again.
struct ConnectedApps {
    struct App {
        // A catalogue slug, or a local toolkit's slug.
        QString slug;
        QString name;
        // Labels of the app's ready accounts when it has two or more.
        QStringList accounts;

        bool operator==(const App&) const = default;

        // "Gmail", or "Gmail (accounts: Work, Home)".
        QString described() const;
    };

    static constexpr QStringView noneLine
        = u"The user hasn't connected any apps. If they ask for something an app would do, tell them they can "
          u"connect it in Settings \u203A Integrations.";

    QList<App> ready;
    QList<App> reconnect;

    bool operator==(const ConnectedApps&) const = default;

    // Ready and to-reconnect apps: the known server apps in catalogue order
    // by their statuses, then the local toolkits in their order.
    static ConnectedApps from(const QMap<QString, IntegrationStatus>& statuses, const QList<LocalToolkitEntry>& local,
                              const QMap<QString, QList<IntegrationAccount>>& accounts, const AppNames& names);

    QSet<QString> slugs() const;
    // The block of the system prompt that names the apps.
    QString promptBlock() const;
};

} // namespace velkin
