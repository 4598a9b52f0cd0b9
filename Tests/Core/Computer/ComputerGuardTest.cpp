#include "Core/Computer/ComputerGuard.h"
#include "Core/Support/BundleIdentity.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace velkin;

namespace {

ComputerApp appNamed(QString name, std::optional<QString> bundleID = std::nullopt, std::optional<QString> path = std::nullopt)
{
    return { std::move(name), std::move(bundleID), 1, false, {}, std::move(path) };
}

} // namespace

TEST(ComputerGuardTest, RefusesByIdentifierPathAndActor)
{
    const auto buddy = ComputerActor::buddy();
    const auto agent = ComputerActor::wozzle(QUuid::createUuid());
    const QString own = BundleIdentity::bundleIdentifier();
    const QString ownPath = QStringLiteral("/opt/velkin");
    struct Case {
        ComputerApp appNamed;
        bool refusedToBuddy;
        bool refusedToAgent;
    };
    const Case cases[] = {
        { appNamed(QStringLiteral("Velkin"), own.toUpper()), true, true },
        { appNamed(QStringLiteral("Helper"), own + QStringLiteral(".helper")), true, true },
        { appNamed(QStringLiteral("Shipped"), std::nullopt, ownPath + QStringLiteral("/libexec/shipped")), true, true },
        { appNamed(QStringLiteral("Itself"), std::nullopt, ownPath), true, true },
        { appNamed(QStringLiteral("Neighbour"), std::nullopt, ownPath + QStringLiteral("-tools/x")), false, false },
        { appNamed(QStringLiteral("Keychain Access"), QStringLiteral("com.apple.keychainaccess")), true, true },
        { appNamed(QStringLiteral("Passwords and Keys"), QStringLiteral("org.gnome.seahorse.Application")), true, true },
        { appNamed(QStringLiteral("pinentry"), QStringLiteral("pinentry-gnome3")), true, true },
        { appNamed(QStringLiteral("Authenticate"), QStringLiteral("polkit-gnome-authentication-agent-1")), true, true },
        { appNamed(QStringLiteral("Greeter"), QStringLiteral("lightdm-gtk-greeter")), true, true },
        { appNamed(QStringLiteral("System Settings"), QStringLiteral("com.apple.systempreferences")), false, true },
        { appNamed(QStringLiteral("Wi-Fi"), QStringLiteral("com.apple.settings.network")), false, true },
        { appNamed(QStringLiteral("Settings"), QStringLiteral("org.gnome.Settings")), false, true },
        { appNamed(QStringLiteral("Display"), QStringLiteral("kcm_kscreen")), false, true },
        { appNamed(QStringLiteral("Tool")), false, false },
        { appNamed(QStringLiteral("Mail"), QStringLiteral("org.gnome.Evolution")), false, false },
    };
    for (const auto& [candidate, refusedToBuddy, refusedToAgent] : cases) {
        EXPECT_EQ(ComputerGuard::refusal(candidate, buddy, ownPath).has_value(), refusedToBuddy)
            << candidate.name.toStdString();
        EXPECT_EQ(ComputerGuard::refusal(candidate, agent, ownPath).has_value(), refusedToAgent)
            << candidate.name.toStdString();
    }

    // An empty path switches the path test off; the refusal names the app
    // and carries the actor.
    EXPECT_EQ(ComputerGuard::refusal(appNamed(QStringLiteral("Shipped"), std::nullopt, QStringLiteral("/x")), agent, u""),
        std::nullopt);
    EXPECT_EQ(ComputerGuard::refusal(appNamed(QStringLiteral("Keychain Access"), QStringLiteral("com.apple.keychainaccess")),
                  agent, ownPath)
                  ->message(),
        QStringLiteral("Velkin doesn't let Velkins use Keychain Access."));
}
