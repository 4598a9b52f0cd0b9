#pragma once

#include "Desktop/AccessibleObject.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The names of the accessibility bus's protocol (AT-SPI 2) that every reader
// uses, and the readers of its replies. Replies of the wrong shape read as
// nothing, since any application can put anything on the bus.
namespace velkin::Atspi {

extern const QString accessibleInterface;
extern const QString textInterface;
extern const QString actionInterface;
// Every application's root object.
extern const QString rootPath;
// The registry's root: the desktop, whose children are the applications.
AccessibleObject registry();

// A method's reply with at least one argument.
bool isReply(const QDBusMessage& reply);
// A reference "(so)"; nothing for an empty or null reference.
std::optional<AccessibleObject> object(const QDBusArgument& argument);
// The references "a(so)" of a reply (GetChildren), null ones left out.
QList<AccessibleObject> objects(const QDBusMessage& reply);
// The state set "au" of a reply (GetState): bit n of the words is state n.
std::optional<QList<quint32>> states(const QDBusMessage& reply);
// The action names "a(sss)" of a reply (GetActions), in the toolkit's
// words and order, each as often as the toolkit lists it.
QStringList actionNames(const QDBusMessage& reply);
// AT-SPI's number for the "labelled by" relation (ATSPI_RELATION_LABELLED_BY).
inline constexpr quint32 labelledByRelation = 2;
// The targets of one relation (an AT-SPI relation number) in the relation
// set "a(ua(so))" of a reply (GetRelationSet).
QList<AccessibleObject> related(const QDBusMessage& reply, quint32 relation);
// Whether the state (an AT-SPI state number) is in the state set.
bool hasState(const QList<quint32>& states, quint32 state);

} // namespace velkin::Atspi
