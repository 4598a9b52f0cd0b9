#pragma once

#include "Computer/AccessibilityNode.h"

#include <QCoro/QCoroTask>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <optional>

namespace velkin {

// The connection to the desktop's accessibility bus, found through the
// session bus, and calls to the apps on it. Every call has a time-out; an
// app that lets one run out is not called again for a while, so a hung app
// costs one time-out per operation instead of one per element.
class AtspiBus {
public:
    static constexpr std::chrono::milliseconds callTimeout { 1000 };
    static constexpr std::chrono::milliseconds quarantine { 5000 };

    AtspiBus();
    ~AtspiBus();

    // Connects on first use; whether the bus is there.
    QCoro::Task<bool> connect();

    // The reply of a method call, or an error message (also for an app in
    // quarantine, at once).
    QCoro::Task<QDBusMessage> call(AccessibilityNode node, QString interface, QString method,
        QVariantList arguments = {});
    // A property of the node; absent on any failure.
    QCoro::Task<std::optional<QVariant>> property(AccessibilityNode node, QString interface, QString name);

    // Starts a call now, so that several can be in flight at once; await it
    // with finish().
    QDBusPendingCall start(const AccessibilityNode& node, const QString& interface, const QString& method,
        const QVariantList& arguments = {});
    QCoro::Task<QDBusMessage> finish(QDBusPendingCall call, QString service);

private:
    bool isQuarantined(const QString& service) const;

    std::optional<QDBusConnection> m_connection;
    QHash<QString, QDeadlineTimer> m_quarantined;
};

} // namespace velkin
