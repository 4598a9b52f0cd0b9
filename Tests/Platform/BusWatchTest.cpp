#include "Platform/NetworkWatch.h"
#include "Platform/SleepWatch.h"

#include "TestSupport/NetworkManagerStandIn.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class BusWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object comes first, because Qt delivers bus messages through its event
        // loop.
        ensureCoreApplication();
        m_bus = std::make_unique<SessionBus>();
    }

    void TearDown() override
    {
        // Qt keeps connections in a global table by name. Without this, the next test to ask for
        // "watch" would be handed the old connection, to a bus that is gone.
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    // A connection of its own to the private bus.
    QDBusConnection connect(const QString& name)
    {
        m_connections.append(name);
        return QDBusConnection::connectToBus(QString::fromUtf8(m_bus->address()), name);
    }

    // A watch that reads NetworkManager on the private bus, recording every
    // change it reports.
    std::unique_ptr<NetworkWatch> watch()
    {
        auto made = std::make_unique<NetworkWatch>(NetworkWatch::Config { false, connect(QStringLiteral("watch")) });
        // The callback writes into the fixture, so a watch must not outlive the test that made it.
        made->setOnChange([this](bool online) { changes.push_back(online); });
        return made;
    }

    // Lets bus messages in flight arrive.
    static void settle() { QTest::qWait(200); }

    std::vector<bool> changes;

private:
    std::unique_ptr<SessionBus> m_bus;
    QStringList m_connections;
};

TEST_F(BusWatchTest, FollowsNetworkManagersStateReportingOnlyChanges)
{
    NetworkManagerStandIn manager(connect(QStringLiteral("manager")), NetworkManagerStandIn::disconnected);
    auto network = watch();
    EXPECT_TRUE(network->isOnline()) << "online until the first report";

    network->start();
    // The second start must not subscribe again, or each change would be recorded twice.
    network->start();
    ASSERT_TRUE(waitUntil([&] { return !network->isOnline(); }, 5s));

    manager.setState(NetworkManagerStandIn::disconnected);
    manager.setState(NetworkManagerStandIn::connectedGlobal);
    ASSERT_TRUE(waitUntil([&] { return network->isOnline(); }, 5s));
    manager.setState(NetworkManagerStandIn::connectedGlobal);
    manager.setState(50); // connected to the local network only
    ASSERT_TRUE(waitUntil([&] { return !network->isOnline(); }, 5s));
    // A surplus callback could still be on its way, so it gets time to arrive before the list is
    // compared.
    settle();

    // Five states were reported, two of them repeats. From the initial online, disconnected gives
    // false, global true and 50 false.
    EXPECT_EQ(changes, (std::vector<bool> { false, true, false })) << "one callback per change, despite two starts";

    network->stop();
    manager.setState(NetworkManagerStandIn::connectedGlobal);
    settle();
    EXPECT_FALSE(network->isOnline()) << "a stopped watch keeps its last state";
}

TEST_F(BusWatchTest, IsOfflineWithoutNetworkManagerAndOnlineOnceItAppears)
{
    auto network = watch();
    network->start();
    ASSERT_TRUE(waitUntil([&] { return !network->isOnline(); }, 5s));

    // Held by pointer so that the manager can be taken away in the middle of the test.
    auto manager = std::make_unique<NetworkManagerStandIn>(
        connect(QStringLiteral("manager")), NetworkManagerStandIn::connectedGlobal);
    ASSERT_TRUE(waitUntil([&] { return network->isOnline(); }, 5s));

    manager.reset();
    ASSERT_TRUE(waitUntil([&] { return !network->isOnline(); }, 5s)) << "a manager that leaves is offline";
    EXPECT_EQ(changes, (std::vector<bool> { false, true, false }));
}

TEST_F(BusWatchTest, WithoutAnyBusIsOffline)
{
    NetworkWatch network(NetworkWatch::Config { false, QDBusConnection(QString()) });
    std::vector<bool> seen;
    network.setOnChange([&](bool online) { seen.push_back(online); });
    // No event loop runs between this call and the checks, so start itself has to report the
    // change.
    network.start();
    EXPECT_FALSE(network.isOnline());
    EXPECT_EQ(seen, std::vector<bool> { false });
}

TEST_F(BusWatchTest, SleepWatchHearsTheLoginManager)
{
    QDBusConnection login = connect(QStringLiteral("login"));
    // Takes the login manager's name on the private bus, so the signals below come from its owner.
    ASSERT_TRUE(login.registerService(QStringLiteral("org.freedesktop.login1")));
    SleepWatch sleep(connect(QStringLiteral("sleeper")));
    QStringList heard;
    sleep.addCallbacks({ [&] { heard << QStringLiteral("sleep"); }, [&] { heard << QStringLiteral("wake"); } });
    ASSERT_TRUE(sleep.start());
    // The bus doesn't keep signals for late listeners, so the subscription needs time to take
    // effect before the first is sent.
    settle();

    // The signal carries true before the system sleeps and false after it wakes.
    for (const bool starting : { true, false }) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << starting;
        login.send(signal);
    }
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }, 5s));
    EXPECT_EQ(heard, (QStringList { QStringLiteral("sleep"), QStringLiteral("wake") }));
}

} // namespace
} // namespace velkin
