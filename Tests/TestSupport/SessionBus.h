#pragma once

#include "TestSupport/TestProcess.h"

#include <QByteArray>

#include <memory>

namespace velkin {

// A private D-Bus session bus for one test, optionally with the
// accessibility bus (AT-SPI) launched on it. Hand it to the code under test
// through DBUS_SESSION_BUS_ADDRESS; stopped when the object goes.
class SessionBus {
public:
    enum class Accessibility { Off, On };
    // `environment` is the base for the bus and its children (an X server's,
    // so that accessibility finds its display).
    explicit SessionBus(Accessibility accessibility = Accessibility::Off,
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
    ~SessionBus();

    QByteArray address() const { return m_address; }
    // `base` with DBUS_SESSION_BUS_ADDRESS set to this bus.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // Whether a name has an owner on this bus.
    bool hasOwner(const QString& name) const;

private:
    std::unique_ptr<TestProcess> m_daemon;
    std::unique_ptr<TestProcess> m_accessibility;
    QByteArray m_address;
};

} // namespace velkin
