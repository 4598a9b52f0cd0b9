#include "Computer/AtspiBus.h"

#include <QCoro/QCoroDBusPendingCall>

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QUuid>

namespace velkin {

namespace {

QDBusPendingCall failedCall(const QString& reason)
{
    return QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, reason));
}

} // namespace

AtspiBus::AtspiBus() = default;

AtspiBus::~AtspiBus()
{
    if (m_connection)
        QDBusConnection::disconnectFromBus(m_connection->name());
}

QCoro::Task<bool> AtspiBus::connect()
{
    if (m_connection)
        co_return m_connection->isConnected();
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        // A connection of its own, to the session bus DBUS_SESSION_BUS_ADDRESS
        // names now.
        const QString sessionName = QStringLiteral("velkin-accessibility-lookup-")
            + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection session = QDBusConnection::connectToBus(QDBusConnection::SessionBus, sessionName);
        QDBusPendingCall pending = session.asyncCall(request, int(callTimeout.count()));
        const QDBusMessage reply = co_await pending;
        QDBusConnection::disconnectFromBus(sessionName);
        if (m_connection)
            co_return m_connection->isConnected();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            co_return false;
        address = reply.arguments().first().toString();
    }
    const QString name = QStringLiteral("velkin-accessibility-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_connection = QDBusConnection::connectToBus(address, name);
    co_return m_connection->isConnected();
}

bool AtspiBus::isQuarantined(const QString& service) const
{
    const auto found = m_quarantined.constFind(service);
    return found != m_quarantined.constEnd() && !found->hasExpired();
}

QDBusPendingCall AtspiBus::start(const AccessibilityNode& node, const QString& interface, const QString& method,
    const QVariantList& arguments)
{
    if (!m_connection || !m_connection->isConnected())
        return failedCall(QStringLiteral("not connected"));
    if (isQuarantined(node.service))
        return failedCall(QStringLiteral("the app did not answer"));
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return m_connection->asyncCall(message, int(callTimeout.count()));
}

QCoro::Task<QDBusMessage> AtspiBus::finish(QDBusPendingCall call, QString service)
{
    const QDBusMessage reply = co_await call;
    // A time-out; calls refused before they left fail as disconnected.
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == u"org.freedesktop.DBus.Error.NoReply")
        m_quarantined.insert(service, QDeadlineTimer(quarantine));
    co_return reply;
}

QCoro::Task<QDBusMessage> AtspiBus::call(AccessibilityNode node, QString interface, QString method,
    QVariantList arguments)
{
    QDBusPendingCall pending = start(node, interface, method, arguments);
    co_return co_await finish(pending, node.service);
}

QCoro::Task<std::optional<QVariant>> AtspiBus::property(AccessibilityNode node, QString interface, QString name)
{
    const QVariantList arguments { interface, name };
    const QDBusMessage reply = co_await call(node, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), arguments);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    co_return reply.arguments().first().value<QDBusVariant>().variant();
}

} // namespace velkin
