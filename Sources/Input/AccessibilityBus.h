#pragma once

#include "Input/AccessibleObject.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace velkin {

// The desktop's accessibility bus (AT-SPI 2), found through the session bus
// when first used, and calls to the applications on it. Every call is
// asynchronous and bounded by the call time-out (or less, when the caller's
// deadline is nearer), so an application that hangs costs at most that
// wait and never blocks the thread.
class AccessibilityBus {
public:
    explicit AccessibilityBus(std::chrono::milliseconds callTimeout);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Connects on first use; whether the bus is there.
    QCoro::Task<bool> connect();

    // The reply's arguments; nothing when the call fails for any reason (no
    // bus, an error reply, no answer in time).
    QCoro::Task<std::optional<QVariantList>> call(AccessibleObject object, QString interface, QString method,
        QVariantList arguments, QDeadlineTimer deadline);
    // A property of one of the object's interfaces; nothing on any failure.
    QCoro::Task<std::optional<QVariant>> property(AccessibleObject object, QString interface, QString name,
        QDeadlineTimer deadline);
    // The process that owns a bus name.
    QCoro::Task<std::optional<qint32>> processOf(QString service, QDeadlineTimer deadline);

private:
    QCoro::Task<std::optional<QVariantList>> send(QDBusMessage message, QDeadlineTimer deadline);

    std::chrono::milliseconds m_callTimeout;
    std::optional<QDBusConnection> m_connection;
};

} // namespace velkin
