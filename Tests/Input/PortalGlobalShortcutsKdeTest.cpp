#include "Input/PortalGlobalShortcuts.h"

#include "TestSupport/KwinFakeInput.h"
#include "TestSupport/KwinSession.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The client against the real thing: KDE Plasma's portal, on KWin's
// virtual outputs, its keys pressed through KWin's input.
class PortalGlobalShortcutsKdeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // KWin and its shortcut daemon keep their settings, the user's keys
        // among them, in the configuration folder.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        try {
            bus = std::make_unique<SessionBus>(SessionBus::Accessibility::Off, environment);
            kwin = std::make_unique<KwinSession>(bus->environment(environment));
            user = std::make_unique<KwinFakeInput>(kwin->waylandDisplay());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void TearDown() override
    {
        shortcuts.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        user.reset();
        kwin.reset();
        bus.reset();
    }

    // A run of the client, on a connection of its own as a program's is,
    // binding the talk and Home shortcuts; the triggers it is told each
    // has, or the failure recorded.
    QMap<QString, QString> bind()
    {
        shortcuts.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        shortcuts = std::make_unique<PortalGlobalShortcuts>(
            QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("client")), PortalGlobalShortcuts::Config {});
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::changed, [this](const QList<PortalShortcut>& list) { changed = triggersOf(list); });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::activated, [this](const QString& id) { edges.append(u'+' + id); });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::deactivated, [this](const QString& id) { edges.append(u'-' + id); });
        std::optional<QMap<QString, QString>> bound;
        QString reason;
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::bound, [&](const QList<PortalShortcut>& list) { bound = triggersOf(list); });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::unavailable, [&](const QString& why) { reason = why; });
        shortcuts->bind({ { QStringLiteral("pushToTalk"), { { QStringLiteral("description"), QStringLiteral("Push to talk") } } },
            { QStringLiteral("openHome"), { { QStringLiteral("description"), QStringLiteral("Open Home") } } } });
        if (!runUntil([&] { return bound || !reason.isEmpty(); }, 30s))
            return {};
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        return bound.value_or(QMap<QString, QString> {});
    }

    static QMap<QString, QString> triggersOf(const QList<PortalShortcut>& list)
    {
        QMap<QString, QString> triggers;
        for (const PortalShortcut& shortcut : list)
            triggers.insert(shortcut.id, shortcut.details.value(QStringLiteral("trigger_description")).toString());
        return triggers;
    }

    QTemporaryDir home;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<KwinSession> kwin;
    std::unique_ptr<KwinFakeInput> user;
    std::unique_ptr<PortalGlobalShortcuts> shortcuts;
    std::optional<QMap<QString, QString>> changed;
    QStringList edges;
};

// Bound without keys, the user gives them in the desktop's settings, which
// tell the client; KWin hands their presses and releases to it, whatever
// window has the keyboard, a held one as one press, and a later run finds
// the keys the desktop kept for Velkin.
TEST_F(PortalGlobalShortcutsKdeTest, TheKeysTheUserGivesInTheDesktopsSettingsReachTheClientAndAreKeptForItsNextRun)
{
    const QMap<QString, QString> unset { { QStringLiteral("pushToTalk"), QString() }, { QStringLiteral("openHome"), QString() } };
    ASSERT_EQ(bind(), unset);

    kwin->setShortcut(QStringLiteral("Velkin"), QStringLiteral("pushToTalk"), QStringLiteral("Ctrl+Alt+T"));
    const QMap<QString, QString> chosen { { QStringLiteral("pushToTalk"), QStringLiteral("Ctrl+Alt+T") },
        { QStringLiteral("openHome"), QString() } };
    ASSERT_TRUE(runUntil([&] { return changed == chosen; }, 10s)) << ::testing::PrintToString(changed);

    // Held past the keyboard's repeat delay, it is one press.
    user->press({ KEY_LEFTCTRL, KEY_LEFTALT, KEY_T });
    ASSERT_TRUE(runUntil([&] { return !edges.isEmpty(); }, 10s));
    EXPECT_FALSE(happensWithin([&] { return edges.size() > 1; }, 1500ms)) << edges.join(u' ').toStdString();
    user->release({ KEY_LEFTCTRL, KEY_LEFTALT, KEY_T });
    EXPECT_TRUE(runUntil([&] { return edges.size() == 2; }, 10s));
    EXPECT_EQ(edges, (QStringList { QStringLiteral("+pushToTalk"), QStringLiteral("-pushToTalk") }));

    EXPECT_EQ(bind(), chosen);
}

} // namespace
} // namespace velkin
