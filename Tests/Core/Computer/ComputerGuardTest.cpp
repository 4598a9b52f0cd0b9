#include "Core/Computer/ComputerGuard.h"
#include "Core/Support/BundleIdentity.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace velkin;

namespace {

ComputerApp app(QString name, std::optional<QString> bundleID = std::nullopt, std::optional<QString> path = std::nullopt)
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
        ComputerApp app;
        bool refusedToBuddy;
        bool refusedToAgent;
    };
    const Case cases[] = {
        { app(QStringLiteral("Velkin"), own.toUpper()), true, true },
        { app(QStringLiteral("Helper"), own + QStringLiteral(".helper")), true, true },
        { app(QStringLiteral("Shipped"), std::nullopt, ownPath + QStringLiteral("/libexec/shipped")), true, true },
        { app(QStringLiteral("Itself"), std::nullopt, ownPath), true, true },
        { app(QStringLiteral("Neighbour"), std::nullopt, ownPath + QStringLiteral("-tools/x")), false, false },
        { app(QStringLiteral("Keychain Access"), QStringLiteral("com.apple.keychainaccess")), true, true },
        { app(QStringLiteral("Passwords and Keys"), QStringLiteral("org.gnome.seahorse.Application")), true, true },
        { app(QStringLiteral("pinentry"), QStringLiteral("pinentry-gnome3")), true, true },
        { app(QStringLiteral("Authenticate"), QStringLiteral("polkit-gnome-authentication-agent-1")), true, true },
        { app(QStringLiteral("Greeter"), QStringLiteral("lightdm-gtk-greeter")), true, true },
        { app(QStringLiteral("System Settings"), QStringLiteral("com.apple.systempreferences")), false, true },
        { app(QStringLiteral("Wi-Fi"), QStringLiteral("com.apple.settings.network")), false, true },
        { app(QStringLiteral("Settings"), QStringLiteral("org.gnome.Settings")), false, true },
        { app(QStringLiteral("Display"), QStringLiteral("kcm_kscreen")), false, true },
        { app(QStringLiteral("Tool")), false, false },
        { app(QStringLiteral("Mail"), QStringLiteral("org.gnome.Evolution")), false, false },
    };
    for (const auto& [candidate, refusedToBuddy, refusedToAgent] : cases) {
        EXPECT_EQ(ComputerGuard::refusal(candidate, buddy, ownPath).has_value(), refusedToBuddy)
            << candidate.name.toStdString();
        EXPECT_EQ(ComputerGuard::refusal(candidate, agent, ownPath).has_value(), refusedToAgent)
            << candidate.name.toStdString();
    }

    // An empty path switches the path test off; the refusal names the app
    // and carries the actor.
    EXPECT_EQ(ComputerGuard::refusal(app(QStringLiteral("Shipped"), std::nullopt, QStringLiteral("/x")), agent, u""),
        std::nullopt);
    EXPECT_EQ(ComputerGuard::refusal(app(QStringLiteral("Keychain Access"), QStringLiteral("com.apple.keychainaccess")),
                  agent, ownPath)
                  ->message(),
        QStringLiteral("Velkin doesn't let Velkins use Keychain Access."));
}
