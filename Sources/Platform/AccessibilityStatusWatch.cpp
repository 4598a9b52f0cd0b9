/*
 * Turns two D-Bus signals, a change of the service's owner and a property change on its object,
 * into one callback without arguments. Neither path passes on the property's value, so the
 * receiver has to ask for it again.
 */
#include "Platform/AccessibilityStatusWatch.h"

#include "Core/Support/Log.h"

namespace velkin {

namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString enabled = QStringLiteral("IsEnabled");

} // namespace

AccessibilityStatusWatch::AccessibilityStatusWatch(QDBusConnection bus, std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_changed(std::move(changed))
    , m_service(service, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_service, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { m_changed(); });
    // Delivered from whichever process owns the name, now or later.
    if (!bus.connect(service, QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"), this, SLOT(propertiesChanged(QString,QVariantMap,QStringList))))
        qCInfo(Log::session()) << "The accessibility bus cannot be watched: a change of accessibility goes unnoticed";
}

void AccessibilityStatusWatch::propertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    // The signal names a property either with its new value or only as invalidated, so both lists
    // count. Changes to other properties or interfaces are passed over.
    if (interface == statusInterface && (changed.contains(enabled) || invalidated.contains(enabled)))
        m_changed();
}

} // namespace velkin
