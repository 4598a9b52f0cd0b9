#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velkin {

// How the connected-app rules turn app slugs into display names and app names
// into slugs. The catalogue of known connectors answers, consulting the app
// directory first; tests give a small fixed table.
class AppNames {
public:
    // A known app served through the server.
    struct ServerApp {
        QString slug;
        QString name;
        bool operator==(const ServerApp&) const = default;
    };

    virtual ~AppNames() = default;

    // The display name of a slug: the directory's name, else the known
    // connector's, else the slug itself.
    virtual QString name(const QString& slug) const = 0;
    // The slug to use for an app's spoken or typed name; always answered.
    virtual QString slug(QStringView app) const = 0;
    // The known apps served through the server, in catalogue order.
    virtual QList<ServerApp> serverApps() const = 0;
};

} // namespace velkin
