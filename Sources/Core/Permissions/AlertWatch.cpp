/*
 * Follows the front application from tick to tick in two stages: until something replaces the one
 * seen at the request, then until that replacement leaves.
 */
#include "Core/Permissions/AlertWatch.h"

#include "Core/Permissions/PermissionTiming.h"

namespace velkin {

QString AlertWatch::settingsBundleID() { return QStringLiteral("com.apple.systempreferences"); }

std::optional<AlertWatch::Outcome> AlertWatch::observe(const std::optional<QString>& frontmost, const QDateTime& at)
{
    const bool settingsInFront = frontmost == settingsBundleID();
    if (alertApp) {
        if (frontmost == *alertApp)
            return std::nullopt;
        return settingsInFront ? Outcome::SettingsOpened : Outcome::Dismissed;
    }
    // Settings already in front at the request prove nothing, so they are excluded here.
    if (settingsInFront && frontmostAtRequest != settingsBundleID())
        return Outcome::SettingsOpened;
    if (frontmost == frontmostAtRequest) {
        const double waited = requestedAt.msecsTo(at) / 1000.0;
        if (waited >= PermissionTiming::alertAppearWindow)
            return Outcome::NoAlert;
        return std::nullopt;
    }
    // Even an empty `frontmost` is stored as a recorded value.
    alertApp = frontmost;
    return std::nullopt;
}

} // namespace velkin
