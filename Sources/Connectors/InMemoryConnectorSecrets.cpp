#include "Connectors/InMemoryConnectorSecrets.h"

namespace velkin {

QCoro::Task<ConnectorSecretValues> InMemoryConnectorSecrets::read(QUuid id)
{
    const auto found = m_values.find(id);
    co_return found == m_values.end() ? ConnectorSecretValues {} : found->second;
}

QCoro::Task<void> InMemoryConnectorSecrets::write(ConnectorSecretValues values, QUuid id)
{
    m_values[id] = std::move(values);
    co_return;
}

QCoro::Task<void> InMemoryConnectorSecrets::remove(QUuid id)
{
    m_values.erase(id);
    co_return;
}

} // namespace velkin
