#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace velkin {

// One shortcut as the desktop portal's global shortcuts carry it on the bus
// (a(sa{sv})): the application's id for it and its details ("description"
// and "preferred_trigger" going out, "description" and
// "trigger_description" coming back).
struct PortalShortcut {
    QString id;
    QVariantMap details;

    bool operator==(const PortalShortcut&) const = default;

    // Registers the list's bus type once; before the first call or signal
    // that carries it.
    static void registerBusType();
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

} // namespace velkin

Q_DECLARE_METATYPE(velkin::PortalShortcut)
