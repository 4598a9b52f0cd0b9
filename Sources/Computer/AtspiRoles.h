#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// How the accessibility bus's roles, states and action names read in the
// vocabulary the core's element rules are written in ("AXButton",
// "AXSecureTextField", "AXPress"), so that those rules serve unchanged.
namespace velkin::AtspiRoles {

struct Role {
    QString role;
    std::optional<QString> subrole;
    bool operator==(const Role&) const = default;
};

// The role and subrole of a bus role; `states` are the two words of the
// node's state set. Unlisted roles become "AXGroup".
Role translate(quint32 role, const QList<quint32>& states);

// A top-level window that is a normal application window, not a dialog or
// a pop-up.
bool isStandardWindow(quint32 role);
// A password field, whose text is never read.
bool isPassword(quint32 role);
// Roles whose checked state is their value ("on" or "off").
bool isCheckable(quint32 role);

// The driver's name of a toolkit action ("click", "Press", "toggle" ->
// "AXPress"; "ShowMenu" -> "AXShowMenu"), or nothing for others.
std::optional<QString> actionName(QStringView toolkitAction);

// A number as the value text the model reads ("3", "0.5").
QString numberText(double value);

} // namespace velkin::AtspiRoles
