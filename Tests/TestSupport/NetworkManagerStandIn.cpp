/*
 * Puts an object on the bus under NetworkManager's name and path, and announces a new state twice,
 * by its own signal and by the standard properties signal.
 */
#include "TestSupport/NetworkManagerStandIn.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace velkin {

namespace {

const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString path = QStringLiteral("/org/freedesktop/NetworkManager");

} // namespace

NetworkManagerStandIn::NetworkManagerStandIn(QDBusConnection bus, uint state)
    : m_bus(std::move(bus))
    , m_state(state)
{
    // The object is exported before the name is taken, so that a client reacting to the name
    // already finds the path. The destructor undoes both in reverse.
    m_bus.registerObject(path, this, QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals);
    m_bus.registerService(service);
}

NetworkManagerStandIn::~NetworkManagerStandIn()
{
    m_bus.unregisterService(service);
    m_bus.unregisterObject(path);
}

void NetworkManagerStandIn::setState(uint state)
{
    // Stored before either signal goes out, so that a client reading the property on hearing one
    // gets the new value.
    m_state = state;
    Q_EMIT StateChanged(state);
    // Clients that follow the manager's properties rather than its own
    // signal hear the change too.
    QDBusMessage changed = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    changed << service << QVariantMap { { QStringLiteral("State"), state } } << QStringList();
    m_bus.send(changed);
}

} // namespace velkin
