#include "Desktop/AccessibilityBus.h"

#include <QCoro/QCoroDBusPendingCall>

#include <QDBusVariant>
#include <QUuid>

#include <algorithm>

namespace velkin {

namespace {

const QString freedesktopBus = QStringLiteral("org.freedesktop.DBus");

QString uniqueName(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QDBusPendingCall failedCall(const QString& reason)
{
    return QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, reason));
}

} // namespace

AccessibilityBus::AccessibilityBus(Config config)
    : m_config(config)
{
}

AccessibilityBus::~AccessibilityBus()
{
    if (m_connection)
        QDBusConnection::disconnectFromBus(m_connection->name());
}

QCoro::Task<bool> AccessibilityBus::connect()
{
    if (m_connection)
        co_return m_connection->isConnected();
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        // A session connection of its own, to the bus the environment names
        // now (libdbus would keep the first address it saw), asked once for
        // the accessibility bus's address.
        const QString sessionName = uniqueName(QStringLiteral("velkin-accessibility-lookup-"));
        const QString sessionAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QDBusConnection session = sessionAddress.isEmpty()
            ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, sessionName)
            : QDBusConnection::connectToBus(sessionAddress, sessionName);
        const QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        QDBusPendingCall pending = session.asyncCall(request, int(m_config.callTimeout.count()));
        const QDBusMessage reply = co_await pending;
        QDBusConnection::disconnectFromBus(sessionName);
        // Another caller may have connected meanwhile.
        if (m_connection)
            co_return m_connection->isConnected();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            co_return false;
        address = reply.arguments().constFirst().toString();
    }
    m_connection = QDBusConnection::connectToBus(address, uniqueName(QStringLiteral("velkin-accessibility-")));
    co_return m_connection->isConnected();
}

bool AccessibilityBus::isQuarantined(const QString& service) const
{
    const auto found = m_quarantined.constFind(service);
    return found != m_quarantined.constEnd() && !found->hasExpired();
}

QDBusPendingCall AccessibilityBus::start(const AccessibleObject& object, const QString& interface,
    const QString& method, const QVariantList& arguments, QDeadlineTimer deadline)
{
    if (!m_connection || !m_connection->isConnected())
        return failedCall(QStringLiteral("not connected"));
    if (isQuarantined(object.service))
        return failedCall(QStringLiteral("the app did not answer"));
    if (deadline.hasExpired())
        return failedCall(QStringLiteral("out of time"));
    qint64 timeout = m_config.callTimeout.count();
    if (!deadline.isForever())
        timeout = std::clamp<qint64>(deadline.remainingTime(), 1, timeout);
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    return m_connection->asyncCall(message, int(timeout));
}

QCoro::Task<QDBusMessage> AccessibilityBus::finish(QDBusPendingCall call, QString service)
{
    const QDBusMessage reply = co_await call;
    // A time-out; calls refused before they left fail as disconnected.
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == u"org.freedesktop.DBus.Error.NoReply"
        && m_config.quarantine.count() > 0)
        m_quarantined.insert(service, QDeadlineTimer(m_config.quarantine));
    co_return reply;
}

QCoro::Task<QDBusMessage> AccessibilityBus::call(AccessibleObject object, QString interface, QString method,
    QVariantList arguments, QDeadlineTimer deadline)
{
    QDBusPendingCall pending = start(object, interface, method, arguments, deadline);
    co_return co_await finish(pending, object.service);
}

QCoro::Task<std::optional<QVariant>> AccessibilityBus::property(AccessibleObject object, QString interface,
    QString name, QDeadlineTimer deadline)
{
    const QVariantList arguments { interface, name };
    const QDBusMessage reply = co_await call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), arguments, deadline);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    co_return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QCoro::Task<std::optional<qint32>> AccessibilityBus::processOf(QString service, QDeadlineTimer deadline)
{
    const AccessibleObject bus { freedesktopBus, QStringLiteral("/org/freedesktop/DBus") };
    const QVariantList arguments { service };
    // The bus answers for the application: a question that runs out counts
    // against the application.
    QDBusPendingCall pending
        = start(bus, freedesktopBus, QStringLiteral("GetConnectionUnixProcessID"), arguments, deadline);
    const QDBusMessage reply = co_await finish(pending, service);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    co_return qint32(reply.arguments().constFirst().toUInt());
}

} // namespace velkin
