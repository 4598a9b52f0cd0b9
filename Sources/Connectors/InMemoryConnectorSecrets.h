#pragma once

#include "Connectors/ConnectorSecrets.h"

#include <map>

namespace velkin {

// Connector secrets kept in this process only, for wherever no keyring is
// wanted. A written empty value stays an entry.
class InMemoryConnectorSecrets final : public ConnectorSecrets {
public:
    QCoro::Task<ConnectorSecretValues> read(QUuid id) override;
    QCoro::Task<void> write(ConnectorSecretValues values, QUuid id) override;
    QCoro::Task<void> remove(QUuid id) override;

    bool holds(const QUuid& id) const { return m_values.count(id) > 0; }

private:
    std::map<QUuid, ConnectorSecretValues> m_values;
};

} // namespace velkin
