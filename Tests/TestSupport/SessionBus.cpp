#include "TestSupport/SessionBus.h"

namespace velkin {

SessionBus::SessionBus(Accessibility accessibility, QProcessEnvironment environment)
{
    m_daemon = std::make_unique<TestProcess>(QStringLiteral("dbus-daemon"),
        QStringList { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") },
        environment);
    m_address = m_daemon->readLine(std::chrono::seconds(10));
    if (accessibility == Accessibility::Off)
        return;
    m_accessibility = std::make_unique<TestProcess>(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
        QStringList { QStringLiteral("--launch-immediately") }, this->environment(environment));
    if (!waitUntil([this] { return hasOwner(QStringLiteral("org.a11y.Bus")); }, std::chrono::seconds(10)))
        throw TestEnvironmentError("the accessibility bus did not appear: " + m_accessibility->errorOutput().toStdString());
}

SessionBus::~SessionBus()
{
    m_accessibility.reset();
    m_daemon.reset();
}

QProcessEnvironment SessionBus::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
    return base;
}

bool SessionBus::hasOwner(const QString& name) const
{
    QProcess query;
    query.setProcessEnvironment(environment());
    query.start(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
            QStringLiteral("string:") + name });
    return query.waitForFinished(5000) && query.exitCode() == 0
        && query.readAllStandardOutput().contains("boolean true");
}

} // namespace velkin
