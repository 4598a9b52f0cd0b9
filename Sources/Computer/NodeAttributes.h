#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velkin {

// What the element collection and the driver read of one node. Roles and
// subroles use the names the core's element rules are written in
// ("AXButton", "AXSecureTextField"), translated from the toolkit's roles by
// the tree.
struct NodeAttributes {
    static constexpr QStringView secureSubrole = u"AXSecureTextField";

    QString role;
    std::optional<QString> subrole;
    std::optional<QString> title;
    std::optional<QString> description;
    // Never read for a password field.
    std::optional<QString> value;
    std::optional<QString> placeholder;
    // On screen, in points; zero when unreadable.
    QRectF frame;
    bool isEnabled = true;

    bool operator==(const NodeAttributes&) const = default;

    // A password field: nothing is typed, set or pressed in it.
    bool isSecure() const { return subrole && *subrole == secureSubrole; }
};

// What a node allows.
struct NodeCapabilities {
    // In the toolkit's order, under the names the driver asks for
    // ("AXPress", "AXShowMenu", ...).
    QStringList actions;
    bool canSetValue = false;
    bool canSetSelectedText = false;

    bool operator==(const NodeCapabilities&) const = default;
};

} // namespace velkin
