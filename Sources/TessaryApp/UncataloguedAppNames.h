#pragma once

#include "Core/Integrations/AppNames.h"

namespace velkin {

// App names without a catalogue of known connectors: a slug is its own
// name, a spoken name becomes its plain slug, and no server app is known.
// It stands in until the connector catalogue exists.
class UncataloguedAppNames final : public AppNames {
public:
    QString name(const QString& slug) const override;
    QString slug(QStringView app) const override;
    QList<ServerApp> serverApps() const override;
};

} // namespace velkin
