#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace velkin {

// Tells when the desktop's accessibility may have been switched on or off
// for applications: the accessibility bus says its org.a11y.Status
// "IsEnabled" property changed, or the bus's service came or went. The
// caller reads the property again then; meanwhile nothing is asked, and the
// session bus sends nothing. Main thread.
class AccessibilityStatusWatch final : public QObject {
    Q_OBJECT
public:
    AccessibilityStatusWatch(QDBusConnection bus, std::function<void()> changed, QObject* parent = nullptr);

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    std::function<void()> m_changed;
    QDBusServiceWatcher m_service;
};

} // namespace velkin
