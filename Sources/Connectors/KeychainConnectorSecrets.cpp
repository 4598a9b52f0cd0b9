#include "Connectors/KeychainConnectorSecrets.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Log.h"
#include "Core/Support/UuidText.h"

#include <QPointer>

namespace velkin {

KeychainConnectorSecrets::KeychainConnectorSecrets(QString service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
{
}

QString KeychainConnectorSecrets::account(const QUuid& id)
{
    return UuidText::format(id);
}

QCoro::Task<ConnectorSecretValues> KeychainConnectorSecrets::read(QUuid id)
{
    // Copies: co_return moves from what it is given.
    if (const auto cached = m_cache.find(id); cached != m_cache.end())
        co_return ConnectorSecretValues(cached->second);
    const quint64 changes = m_changes[id];
    QPointer guard(this);
    auto lookup = m_keyring.lookup(m_service, account(id));
    const SecretServiceQueue::Lookup found = co_await lookup;
    if (!guard)
        co_return ConnectorSecretValues {};
    if (m_changes[id] != changes) {
        const auto current = m_cache.find(id);
        co_return current == m_cache.end() ? ConnectorSecretValues {} : current->second;
    }
    if (found.error) {
        qCWarning(Log::secrets()).noquote() << QStringLiteral("Reading a connector's secrets failed: %1").arg(*found.error);
        co_return ConnectorSecretValues {};
    }
    ConnectorSecretValues values;
    if (found.secret) {
        try {
            values = ConnectorSecretValues::fromJson(JSONText::read(*found.secret));
        } catch (const JSONError&) {
            qCWarning(Log::secrets()).noquote() << QStringLiteral("A connector's secrets in the keyring cannot be read");
        }
    }
    m_cache[id] = values;
    co_return values;
}

QCoro::Task<void> KeychainConnectorSecrets::write(ConnectorSecretValues values, QUuid id)
{
    ++m_changes[id];
    m_cache[id] = values;
    if (values.isEmpty()) {
        auto clearing = forget(id);
        co_await clearing;
        co_return;
    }
    const QByteArray json = JSONText::write(values.toJson());
    auto storing = m_keyring.store(m_service, account(id), m_service, json);
    if (const auto error = co_await storing)
        qCCritical(Log::secrets()).noquote() << QStringLiteral("Saving a connector's secrets failed: %1").arg(*error);
}

QCoro::Task<void> KeychainConnectorSecrets::remove(QUuid id)
{
    ++m_changes[id];
    m_cache.erase(id);
    auto clearing = forget(id);
    co_await clearing;
}

QCoro::Task<void> KeychainConnectorSecrets::forget(QUuid id)
{
    auto clearing = m_keyring.clear(m_service, account(id));
    if (const auto error = co_await clearing)
        qCWarning(Log::secrets()).noquote() << QStringLiteral("Removing a connector's secrets failed: %1").arg(*error);
}

} // namespace velkin
