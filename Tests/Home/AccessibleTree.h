#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

namespace velkin {

// One node of a window's accessibility tree as Qt hands it to the desktop's
// bus: what a screen reader reads and presses.
struct AccessibleNode {
    QAccessibleInterface* face = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::State state;
    QStringList actions;
    // The roles from the window down to the node's parent.
    QList<QAccessible::Role> ancestors;

    bool press() const
    {
        if (!face || !face->actionInterface())
            return false;
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
};

namespace accessibleTree {

// The shown nodes under `window`, depth first in the order a screen reader
// reads them.
inline QList<AccessibleNode> nodes(QQuickWindow& window)
{
    QList<AccessibleNode> found;
    const auto walk = [&](const auto& self, QAccessibleInterface* face, const QList<QAccessible::Role>& above) -> void {
        if (!face || !face->isValid() || face->state().invisible)
            return;
        AccessibleNode node { face, face->role(), face->text(QAccessible::Name), face->state(),
            face->actionInterface() ? face->actionInterface()->actionNames() : QStringList(), above };
        found.append(node);
        const QList<QAccessible::Role> below = above + QList { node.role };
        for (int index = 0; index < face->childCount(); ++index)
            self(self, face->child(index), below);
    };
    walk(walk, QAccessible::queryAccessibleInterface(&window), {});
    return found;
}

inline bool isControl(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
        || role == QAccessible::Link || role == QAccessible::ListItem || role == QAccessible::EditableText;
}

// A line for each control a screen reader could not announce, or could not
// press where it is pressed rather than typed into; empty when none.
inline QStringList faults(const QList<AccessibleNode>& nodes)
{
    QStringList found;
    for (const AccessibleNode& node : nodes) {
        if (!isControl(node.role))
            continue;
        const QString label = QStringLiteral("role %1 '%2'").arg(int(node.role)).arg(node.name);
        if (node.name.trimmed().isEmpty())
            found.append(label + QStringLiteral(": no name"));
        else if (node.role != QAccessible::EditableText && !node.actions.contains(QAccessibleActionInterface::pressAction()))
            found.append(label + QStringLiteral(": no Press action"));
    }
    return found;
}

// The first node of that role and name; a null face when there is none.
inline AccessibleNode find(const QList<AccessibleNode>& nodes, QAccessible::Role role, const QString& name)
{
    for (const AccessibleNode& node : nodes) {
        if (node.role == role && node.name == name)
            return node;
    }
    return {};
}

} // namespace accessibleTree
} // namespace velkin
