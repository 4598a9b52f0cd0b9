#pragma once

#include <QDBusConnection>
#include <QObject>

namespace velkin {

// The least of NetworkManager on a private bus: the "State" property, its
// "StateChanged" signal and the properties' change signal, under the real
// service name and object path, so that code reading the network state can
// be driven online and offline.
class NetworkManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State READ state)

public:
    static constexpr uint disconnected = 20;
    static constexpr uint connectedGlobal = 70;

    // Takes the service name on `bus`; gives it up when destroyed.
    NetworkManagerStandIn(QDBusConnection bus, uint state);
    ~NetworkManagerStandIn() override;

    uint state() const { return m_state; }
    void setState(uint state);

Q_SIGNALS:
    void StateChanged(uint state);

private:
    QDBusConnection m_bus;
    uint m_state;
};

} // namespace velkin
