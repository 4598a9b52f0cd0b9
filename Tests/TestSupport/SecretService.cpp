/*
 * Runs a keyring daemon on the given session bus and hands it a password through standard input.
 * The constructor returns only once the secrets name has an owner on the bus, so clients can use
 * the service right away; otherwise it throws with the daemon's error output.
 */
#include "TestSupport/SecretService.h"

#include "TestSupport/TestTime.h"

namespace velkin {

SecretService::SecretService(const SessionBus& bus, const QProcessEnvironment& environment)
{
    m_daemon = std::make_unique<TestProcess>(QStringLiteral("gnome-keyring-daemon"),
        QStringList {
            QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") },
        bus.environment(environment));
    // The password of the new login keyring, read from standard input.
    m_daemon->process().write("test-only-password");
    // The daemon reads the password up to the end of input, so the channel is closed after the
    // bytes are out.
    m_daemon->process().waitForBytesWritten(TestTime::milliseconds(std::chrono::seconds(5)));
    m_daemon->process().closeWriteChannel();
    const auto isUp = [&bus] { return bus.hasOwner(QStringLiteral("org.freedesktop.secrets")); };
    if (!waitUntil(isUp, std::chrono::seconds(10)))
        throw TestEnvironmentError("the keyring did not come up on the session bus: "
            + m_daemon->errorOutput().toStdString());
}

SecretService::~SecretService() = default;

qint64 SecretService::pid() const
{
    return m_daemon->pid();
}

} // namespace velkin
