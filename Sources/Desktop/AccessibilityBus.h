#pragma once

#include "Desktop/AccessibleObject.h"

#include <QCoro/QCoroTask>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QHash>
#include <QVariantList>

#include <chrono>
#include <optional>

namespace velkin {

// The desktop's accessibility bus (AT-SPI 2), found through the session bus
// when first used, and calls to the applications on it. Every call is
// asynchronous and bounded by the call time-out (or less, when the caller's
// deadline is nearer), so an application that hangs costs at most that wait
// and never blocks the thread. An application that lets a call run out is
// not called again for the quarantine, so a hung application costs one
// time-out per operation instead of one per element.
class AccessibilityBus {
public:
    struct Config {
        std::chrono::milliseconds callTimeout { 1000 };
        // None when zero.
        std::chrono::milliseconds quarantine { 5000 };
    };

    explicit AccessibilityBus(Config config);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Connects on first use; whether the bus is there.
    QCoro::Task<bool> connect();

    // The reply of a method call, or an error message (at once for an
    // application in quarantine, without a bus, or past the deadline).
    QCoro::Task<QDBusMessage> call(AccessibleObject object, QString interface, QString method,
        QVariantList arguments = {}, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    // A property of one of the object's interfaces; nothing on any failure.
    QCoro::Task<std::optional<QVariant>> property(AccessibleObject object, QString interface, QString name,
        QDeadlineTimer deadline = QDeadlineTimer::Forever);
    // The process that owns a bus name.
    QCoro::Task<std::optional<qint32>> processOf(QString service, QDeadlineTimer deadline = QDeadlineTimer::Forever);

    // Starts a call now, so that several can be in flight at once; await it
    // with finish().
    QDBusPendingCall start(const AccessibleObject& object, const QString& interface, const QString& method,
        const QVariantList& arguments = {}, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    QCoro::Task<QDBusMessage> finish(QDBusPendingCall call, QString service);

private:
    bool isQuarantined(const QString& service) const;

    Config m_config;
    std::optional<QDBusConnection> m_connection;
    QHash<QString, QDeadlineTimer> m_quarantined;
};

} // namespace velkin
