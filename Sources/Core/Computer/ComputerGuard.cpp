#include "Core/Computer/ComputerGuard.h"

#include "Core/Support/BundleIdentity.h"

#include <algorithm>

namespace velkin::ComputerGuard {

namespace {

bool startsWithAny(const QString& id, const QStringList& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& prefix) { return id.startsWith(prefix); });
}

bool isInside(const ComputerApp& app, QStringView ownBundlePath)
{
    if (ownBundlePath.isEmpty() || !app.bundlePath)
        return false;
    const QString& path = *app.bundlePath;
    return path == ownBundlePath || (path.startsWith(ownBundlePath) && path.mid(ownBundlePath.size()).startsWith(u'/'));
}

} // namespace

const QStringList& everyone()
{
    static const QStringList ids {
        // The keychain, the security agent's prompts and the login window.
        QStringLiteral("com.apple.keychainaccess"),
        QStringLiteral("com.apple.securityagent"),
        QStringLiteral("com.apple.loginwindow"),
        // Keyrings and password managers, and the keyring's unlock prompt.
        QStringLiteral("org.gnome.seahorse.application"),
        QStringLiteral("seahorse"),
        QStringLiteral("gcr-prompter"),
        QStringLiteral("org.kde.kwalletmanager5"),
        QStringLiteral("org.kde.kwalletmanager"),
        QStringLiteral("kwalletmanager5"),
        QStringLiteral("org.keepassxc.keepassxc"),
        QStringLiteral("keepassxc"),
        QStringLiteral("org.gnome.world.secrets"),
        // Authentication prompts.
        QStringLiteral("polkit-gnome-authentication-agent-1"),
        QStringLiteral("org.kde.polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-mate-authentication-agent-1"),
        QStringLiteral("lxpolkit"),
        QStringLiteral("xfce-polkit"),
        QStringLiteral("pinentry"),
        // Screen lockers and login greeters.
        QStringLiteral("gnome-screensaver"),
        QStringLiteral("xscreensaver"),
        QStringLiteral("xfce4-screensaver"),
        QStringLiteral("cinnamon-screensaver"),
        QStringLiteral("mate-screensaver"),
        QStringLiteral("light-locker"),
        QStringLiteral("i3lock"),
        QStringLiteral("xsecurelock"),
        QStringLiteral("kscreenlocker_greet"),
        QStringLiteral("gdm"),
        QStringLiteral("lightdm"),
        QStringLiteral("lightdm-gtk-greeter"),
        QStringLiteral("slick-greeter"),
        QStringLiteral("unity-greeter"),
        QStringLiteral("sddm-greeter"),
    };
    return ids;
}

const QStringList& everyonePrefixes()
{
    // pinentry-gnome3, pinentry-qt, pinentry-gtk-2, ...
    static const QStringList prefixes { QStringLiteral("pinentry-") };
    return prefixes;
}

const QStringList& wozzlesOnly()
{
    static const QStringList ids {
        QStringLiteral("com.apple.systempreferences"),
        QStringLiteral("org.gnome.settings"),
        QStringLiteral("gnome-control-center"),
        QStringLiteral("org.kde.systemsettings"),
        QStringLiteral("systemsettings"),
        QStringLiteral("systemsettings5"),
        QStringLiteral("xfce4-settings-manager"),
        QStringLiteral("org.xfce.settings.manager"),
        QStringLiteral("cinnamon-settings"),
        QStringLiteral("mate-control-center"),
        QStringLiteral("lxqt-config"),
    };
    return ids;
}

const QStringList& wozzlesOnlyPrefixes()
{
    // The parts of the system settings app: its panes and the settings
    // modules that open on their own.
    static const QStringList prefixes { QStringLiteral("com.apple.settings."), QStringLiteral("kcm_") };
    return prefixes;
}

std::optional<ComputerError> refusal(const ComputerApp& app, const ComputerActor& actor, QStringView ownBundlePath)
{
    const QString id = app.bundleID ? app.bundleID->toLower() : QString();
    const QString own = BundleIdentity::bundleIdentifier().toLower();
    const ComputerError refused(ComputerError::OffLimits { app.name, actor });

    if (!id.isEmpty() && (id == own || id.startsWith(own + u'.')))
        return refused;
    if (isInside(app, ownBundlePath))
        return refused;
    if (everyone().contains(id) || startsWithAny(id, everyonePrefixes()))
        return refused;
    if (actor.isBuddy())
        return std::nullopt;
    if (wozzlesOnly().contains(id) || startsWithAny(id, wozzlesOnlyPrefixes()))
        return refused;
    return std::nullopt;
}

} // namespace velkin::ComputerGuard
