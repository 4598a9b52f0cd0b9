/*
 * Finds the accessibility bus, keeps one private connection to it and sends method calls as
 * coroutines. connect() has to finish first, because send() gives nothing without a live
 * connection. call(), property() and processOf() only build their message; they all go through
 * send(), which applies the time limits and turns each failure into an empty optional.
 */
#include "Input/AccessibilityBus.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QUuid>

#include <QCoro/QCoroDBusPendingCall>

#include <algorithm>

namespace velkin {

namespace {

// Qt keeps connections by name across the process and returns the existing one for a name already
// in use, so each connection here needs its own.
QString uniqueName(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

AccessibilityBus::AccessibilityBus(std::chrono::milliseconds callTimeout)
    : m_callTimeout(callTimeout)
{
}

// A QDBusConnection is only a handle; Qt holds the named connection open until it is disconnected
// by name.
AccessibilityBus::~AccessibilityBus()
{
    if (m_connection)
        QDBusConnection::disconnectFromBus(m_connection->name());
}

// The connection is stored whether or not it succeeded, and later calls just report its present
// state. An address in AT_SPI_BUS_ADDRESS skips the lookup on the session bus.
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
        QDBusPendingCall pending = session.asyncCall(request, int(m_callTimeout.count()));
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

QCoro::Task<std::optional<QVariantList>> AccessibilityBus::call(AccessibleObject object, QString interface,
    QString method, QVariantList arguments, QDeadlineTimer deadline)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    // This is no coroutine itself. The message moves into send()'s by-value parameter and so
    // outlives this function's locals.
    return send(std::move(message), deadline);
}

QCoro::Task<std::optional<QVariant>> AccessibilityBus::property(AccessibleObject object, QString interface,
    QString name, QDeadlineTimer deadline)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    message.setArguments({ interface, name });
    const std::optional<QVariantList> reply = co_await send(std::move(message), deadline);
    if (!reply || reply->isEmpty())
        co_return std::nullopt;
    // Properties.Get wraps the value in a D-Bus variant, which is taken off here so that callers
    // get the plain value.
    co_return reply->constFirst().value<QDBusVariant>().variant();
}

QCoro::Task<std::optional<qint32>> AccessibilityBus::processOf(QString service, QDeadlineTimer deadline)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixProcessID"));
    message.setArguments({ service });
    const std::optional<QVariantList> reply = co_await send(std::move(message), deadline);
    if (!reply || reply->isEmpty())
        co_return std::nullopt;
    co_return qint32(reply->constFirst().toUInt());
}

QCoro::Task<std::optional<QVariantList>> AccessibilityBus::send(QDBusMessage message, QDeadlineTimer deadline)
{
    if (!m_connection || !m_connection->isConnected() || deadline.hasExpired())
        co_return std::nullopt;
    qint64 timeout = m_callTimeout.count();
    // The nearer limit wins: with a call time-out of 500 ms, 120 ms left gives 120 and 2000 gives
    // 500. The deadline may run out just after the check above, and the lower bound then gives 1.
    // The call time-out itself must be at least 1 ms for the clamp to be valid.
    if (!deadline.isForever())
        timeout = std::clamp<qint64>(deadline.remainingTime(), 1, timeout);
    QDBusPendingCall pending = m_connection->asyncCall(message, int(timeout));
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return std::nullopt;
    co_return reply.arguments();
}

} // namespace velkin
