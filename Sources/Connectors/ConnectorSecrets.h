#pragma once

#include "Connectors/ConnectorSecretValues.h"

#include <QUuid>

#include <QCoro/QCoroTask>

namespace velkin {

// Where the secrets of every custom connector live, keyed by the connector's
// id. No operation fails: a secret that cannot be read is no secret, and a
// write that cannot be kept is logged. A write or a removal counts for every
// read asked after it, even before the store has finished keeping it; its
// task ends once it is kept (or could not be). Main thread only.
class ConnectorSecrets {
public:
    virtual ~ConnectorSecrets() = default;

    // The empty value when there are none.
    virtual QCoro::Task<ConnectorSecretValues> read(QUuid id) = 0;

    // Replaces the connector's secrets; the empty value removes them.
    virtual QCoro::Task<void> write(ConnectorSecretValues values, QUuid id) = 0;

    // Forgets the connector's secrets.
    virtual QCoro::Task<void> remove(QUuid id) = 0;
};

} // namespace velkin
