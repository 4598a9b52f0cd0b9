#pragma once

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/Connector.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// The slug of a connector: its override when it has one, else its plain
// slug (letters and digits of the name, lower-cased).
QString connectorSlug(const Connector& connector);

// The apps and services the Integrations page offers, in display order, and
// the rules that turn app names into toolkit slugs and back. Lookups that
// name an app consult the app directory first, which knows this machine's
// own connectors; they never fail.
namespace ConnectorCatalog {

const QList<Connector>& connectors();
// Names whose slug is not their plain slug.
const QMap<QString, QString>& slugOverrides();

// All connectors for a blank text, else those whose name or detail holds
// the text (case ignored), in catalogue order.
QList<Connector> matches(QStringView query);

// The server connector with exactly this slug; the local skill is never
// found this way.
std::optional<Connector> connector(const QString& slug);

// The slug of the server connector that an app name denotes, by slug or by
// letters and digits alone.
std::optional<QString> composioSlug(QStringView appName);

// The slug to use for an app name: the directory's, the catalogue's, the
// directory's by letters and digits, else the name's plain slug.
QString slug(QStringView appName, const AppDirectory& directory);

// The display name of a slug: the directory's, the catalogue's, else the
// slug itself.
QString name(const QString& slug, const AppDirectory& directory);

} // namespace ConnectorCatalog

// App names as the catalogue answers them, in front of an app directory.
class CatalogueAppNames final : public AppNames {
public:
    explicit CatalogueAppNames(const AppDirectory& directory) : m_directory(directory) { }

    QString name(const QString& slug) const override;
    QString slug(QStringView app) const override;
    QList<ServerApp> serverApps() const override;

private:
    const AppDirectory& m_directory;
};

} // namespace velkin
