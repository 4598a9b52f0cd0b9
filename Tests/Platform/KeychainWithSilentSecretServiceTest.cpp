#include "Platform/KeychainSessionStore.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/StartedTask.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A Secret Service that takes every call and never answers one, the way a
// keyring stuck behind a prompt or a hung daemon behaves.
class SilentObject final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

// The interface thread's frame timer: the longest gap between two ticks.
class FrameTimer {
public:
    FrameTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longest = std::max(m_longest, m_clock.restart());
            else
                m_clock.start();
        });
        m_timer.start(16);
    }
    qint64 longestGap() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// In a test program of its own, so that nothing else has talked to a bus.
TEST(KeychainWithSilentSecretServiceTest, TheInterfaceThreadKeepsRunningAndTheKeyringIsReportedUnavailable)
{
    ensureCoreApplication();
    std::unique_ptr<SessionBus> bus;
    try {
        bus = std::make_unique<SessionBus>();
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address());
    QDBusConnection service = QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("silent"));
    SilentObject silent;
    ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.secrets")));

    LogCapture log;
    KeychainSessionStore store(QStringLiteral("org.velkin.test.silent"), QStringLiteral("default"), { 1000ms });
    FrameTimer frames;
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(runAsync(store.load(), 10s)) << "the keyring counts as unavailable";
    EXPECT_GE(waited.elapsed(), 900);
    EXPECT_EQ(store.token(), std::nullopt);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("The keyring did not answer within 1 s.")));

    // Signing in still works, for this run only, and says so.
    store.save(QStringLiteral("tok-1"));
    EXPECT_EQ(store.token(), QStringLiteral("tok-1"));
    runAsync(store.written(), 10s);
    EXPECT_EQ(store.token(), QStringLiteral("tok-1"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("Saving the session failed: the keyring did not answer")).size(), 1);
    EXPECT_LT(frames.longestGap(), 100) << "the interface thread never waited for the keyring";

    service.unregisterService(QStringLiteral("org.freedesktop.secrets"));
    QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
}

} // namespace
} // namespace velkin
