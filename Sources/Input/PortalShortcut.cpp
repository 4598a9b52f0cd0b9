/*
 * Teaches Qt's D-Bus layer to write and read a shortcut as a structure of id and details, in that
 * order on both sides.
 */
#include "Input/PortalShortcut.h"

#include <QDBusMetaType>

namespace velkin {

void PortalShortcut::registerBusType()
{
    // The element comes first: the list's signature is built from it.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.details;
    argument.endStructure();
    return argument;
}

} // namespace velkin
