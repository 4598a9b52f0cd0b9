#pragma once

#include "Core/Permissions/PermissionPage.h"

#include <QString>

#include <optional>

namespace velkin {

// How the panel's one button is drawn: pressable, waiting, or granted.
enum class ButtonLook { Glossy, Disabled, Mint };

// What one page of the permission panel says.
struct PanelContent {
    QString title;
    QString subtitle;
    QString button;
    ButtonLook look = ButtonLook::Glossy;
    // Granted steps draw a check mark.
    bool showsCheck = false;
    // Only on the pages where the user drags the application into a list
    // of the settings application.
    std::optional<QString> tileHint;

    bool operator==(const PanelContent&) const = default;
};

// Every sentence of the permission panel. The content of a page depends on
// nothing but the page.
namespace PanelCopy {

// What the companion says once the set-up is over.
QString greeting();
// What a screen reader calls the panel's close control.
QString closeName();
QString name(PermissionKind kind);
// The application's name on the drag tile's row.
QString appName();
PanelContent content(const PermissionPage& page);

} // namespace PanelCopy

} // namespace velkin
