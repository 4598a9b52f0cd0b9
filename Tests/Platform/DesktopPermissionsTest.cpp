#include "Platform/DesktopPermissions.h"

#include "Core/Support/Log.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/XServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// An accessibility bus that takes every call and never answers.
class SilentAccessibilityBus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public Q_SLOTS:
    QString GetAddress(const QDBusMessage& message)
    {
        message.setDelayedReply(true);
        return {};
    }
};

class DesktopPermissionsTest : public ::testing::Test {
protected:
    DesktopPermissions permissions(DesktopPermissions::Config config, QDBusConnection bus = QDBusConnection(QString()))
    {
        return DesktopPermissions({ m_sleeper, std::move(bus) }, std::move(config));
    }

    // A connection of its own to a private bus, closed with the test.
    QDBusConnection connect(const SessionBus& bus, const QString& name)
    {
        ensureCoreApplication();
        m_connections.append(name);
        return QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), name);
    }

    void TearDown() override
    {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

private:
    SystemSleeper m_sleeper;
    QStringList m_connections;
};

// Linux asks nobody for the microphone: access is there whatever the sound
// server offers (no server at all in this test), so a machine without a
// microphone is never sent back to the permission set-up for one.
TEST_F(DesktopPermissionsTest, TheMicrophoneIsNeverRefused)
{
    DesktopPermissions checks = permissions({});
    EXPECT_TRUE(checks.hasMicrophone());
    EXPECT_FALSE(checks.microphoneWasDenied());
    EXPECT_FALSE(checks.microphoneIsUndetermined());
    EXPECT_TRUE(runAsync(checks.requestMicrophone()));
}

TEST_F(DesktopPermissionsTest, ScreenRecordingFollowsTheXServer)
{
    for (const char* display : { "", ":4711", "not a display" })
        EXPECT_FALSE(permissions({ .display = QString::fromUtf8(display) }).hasScreenRecording()) << display;

    std::unique_ptr<XServer> server;
    try {
        server = std::make_unique<XServer>(QSize(640, 480));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    DesktopPermissions checks = permissions({ .display = server->display() });
    EXPECT_TRUE(checks.hasScreenRecording());
    EXPECT_TRUE(checks.requestScreenRecording());
    // The connection kept from the first check notices the server going.
    server.reset();
    EXPECT_FALSE(checks.hasScreenRecording());
}

TEST_F(DesktopPermissionsTest, AccessibilityIsTheAccessibilityBusSwitchedOnWhichTheRequestDoesAndTheBusAnnounces)
{
    std::unique_ptr<SessionBus> withAccessibility;
    try {
        withAccessibility = std::make_unique<SessionBus>(SessionBus::Accessibility::Available);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    DesktopPermissions present = permissions({}, connect(*withAccessibility, QStringLiteral("present")));
    DesktopPermissions noBus = permissions({});
    // A bus that answers but is switched off is no grant: applications
    // leave it alone.
    ASSERT_FALSE(withAccessibility->accessibilityIsEnabled());
    EXPECT_FALSE(runAsync(present.hasAccessibility()));
    EXPECT_FALSE(runAsync(noBus.hasAccessibility()));
    // Asking without a bus fails quietly.
    runAsync(noBus.requestAccessibility());

    // The switch is announced, so that nobody needs to ask again and again.
    int changes = 0;
    const std::unique_ptr<QObject> watch = present.watchAccessibility([&changes] { ++changes; });
    runAsync(present.requestAccessibility());
    EXPECT_TRUE(runUntil([&changes] { return changes == 1; })) << "the bus's word of the change";
    EXPECT_TRUE(runAsync(present.hasAccessibility()));
    QDBusMessage read = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    read << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    const QDBusReply<QDBusVariant> enabled = connect(*withAccessibility, QStringLiteral("reader")).call(read);
    ASSERT_TRUE(enabled.isValid()) << enabled.error().message().toStdString();
    EXPECT_TRUE(enabled.value().variant().toBool());
}

TEST_F(DesktopPermissionsTest, AnAccessibilityBusThatNeverAnswersCountsAsNoWithinTheDeadline)
{
    std::unique_ptr<SessionBus> bus;
    try {
        bus = std::make_unique<SessionBus>();
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    QDBusConnection service = connect(*bus, QStringLiteral("silent"));
    SilentAccessibilityBus silent;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/a11y/bus"), &silent, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.a11y.Bus")));

    DesktopPermissions checks = permissions({ .busTimeout = 200ms }, connect(*bus, QStringLiteral("asking")));
    // Well within the watchdog, where the bus's own default of 25 s is not.
    EXPECT_FALSE(runAsync(checks.hasAccessibility(), 3s));
}

} // namespace
} // namespace velkin

#include "DesktopPermissionsTest.moc"
