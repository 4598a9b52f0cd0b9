#pragma once

#include "Connectors/ConnectorSecrets.h"
#include "Platform/SecretServiceQueue.h"

#include <QObject>

#include <map>

namespace velkin {

// Connector secrets in the desktop's keyring: one item per connector, named
// by `service` and the connector's id in upper case, holding the secrets'
// JSON. Keyring calls run on the queue's thread, never on the caller's.
// What was read or written is kept in memory, so the keyring is asked at most
// once per connector between its writes and removals; a read that failed is
// not kept, so the next read asks again instead of taking the connector for
// secretless (and then saving over its real secrets).
//
// A write replaces the item in one keyring call: when the keyring refuses,
// the old secret stays there, the failure is logged and this process goes on
// with the new values. Secrets never go to a file or a log.
class KeychainConnectorSecrets final : public QObject, public ConnectorSecrets {
    Q_OBJECT
public:
    explicit KeychainConnectorSecrets(QString service, QObject* parent = nullptr);

    QCoro::Task<ConnectorSecretValues> read(QUuid id) override;
    QCoro::Task<void> write(ConnectorSecretValues values, QUuid id) override;
    QCoro::Task<void> remove(QUuid id) override;

    // The keyring account of a connector's item.
    static QString account(const QUuid& id);

private:
    QCoro::Task<void> forget(QUuid id);

    const QString m_service;
    SecretServiceQueue m_keyring;
    std::map<QUuid, ConnectorSecretValues> m_cache;
    // Raised by every write and removal, so that a read that was already
    // under way does not put back what they replaced.
    std::map<QUuid, quint64> m_changes;
};

} // namespace velkin
