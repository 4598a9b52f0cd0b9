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
    enum class Accessibility {
        Off,
        // The accessibility bus runs but is not switched on for applications
        // (its IsEnabled false), as on a desktop whose user never turned it on.
        Available,
        // Running and switched on.
        On,
    };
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
    // The accessibility bus's IsEnabled; throws TestEnvironmentError when it
    // does not answer.
    bool accessibilityIsEnabled() const;

private:
    // dbus-send's printed reply to a call on this bus.
    QByteArray busCall(const QStringList& arguments) const;

    std::unique_ptr<TestProcess> m_daemon;
    std::unique_ptr<TestProcess> m_accessibility;
    QByteArray m_address;
};

} // namespace velkin
