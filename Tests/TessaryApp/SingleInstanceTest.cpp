#include "TessaryApp/SingleInstance.h"

#include "TestSupport/RunAsync.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <future>

namespace velkin {
namespace {

// The running copy lives on the test's main thread; a later launch blocks
// while it hands its request over, so it runs on a thread of its own while
// the main thread serves.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        ASSERT_TRUE(folder.isValid());
        running = SingleInstance::claim(folder.path(), home, config).instance;
        ASSERT_TRUE(running);
        QObject::connect(running.get(), &SingleInstance::received,
            [this](const InstanceMessage& message) { received.append(message); });
    }

    // Whether the running copy took the request of a later launch.
    bool launch(const InstanceMessage& message)
    {
        auto later = std::async(std::launch::async, [this, message] {
            const SingleInstance::Claim claim = SingleInstance::claim(folder.path(), message, config);
            EXPECT_FALSE(claim.instance) << "a later launch became the running copy";
            return claim.delivered;
        });
        runUntil([&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(10));
        return later.get();
    }

    const InstanceMessage home { InstanceMessage::OpenHome {} };
    SingleInstance::Config config;
    QTemporaryDir folder;
    std::unique_ptr<SingleInstance> running;
    QList<InstanceMessage> received;
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsRequestToTheRunningCopy)
{
    const InstanceMessage link { InstanceMessage::OpenLink { QStringLiteral("velkin://signed-in?state=s&ticket=t") } };

    EXPECT_TRUE(launch(home));
    EXPECT_TRUE(launch(link));

    runUntil([this] { return received.size() == 2; });
    EXPECT_EQ(received, QList<InstanceMessage>({ home, link }));
}

// Junk, a line that never ends and more connections than are served at once
// cost the running copy nothing it needs: the next real request gets through.
TEST_F(SingleInstanceTest, AFloodOfJunkIsDroppedAndARealRequestStillArrives)
{
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int index = 0; index < 20; ++index) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(running->socketPath());
        ASSERT_TRUE(socket->waitForConnected(2000));
        switch (index % 3) {
        case 0:
            socket->write("link https://elsewhere.example/\n");
            break;
        case 1:
            socket->write(QByteArray(InstanceMessage::lineLimit + 10, 'x'));
            break;
        default:
            socket->write("home");
            break;
        }
        socket->flush();
        flood.push_back(std::move(socket));
    }

    runUntil([&flood] {
        return std::all_of(flood.begin(), flood.end(),
            [](const auto& socket) { return socket->state() == QLocalSocket::UnconnectedState; });
    });
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(launch(home));
    EXPECT_EQ(received, QList<InstanceMessage>({ home }));
}

// Cut at the line feed, the link would arrive as another request.
TEST_F(SingleInstanceTest, ALinkWithALineFeedIsNotHandedOver)
{
    const InstanceMessage cut { InstanceMessage::OpenLink { QStringLiteral("velkin://signed-in?state=s\nhome") } };
    EXPECT_FALSE(launch(cut));
    EXPECT_TRUE(launch(home));
    runUntil([this] { return !received.isEmpty(); });
    EXPECT_EQ(received, QList<InstanceMessage>({ home }));
}

// Acting on a request may take longer than a launch waits for its answer
// (home opening on a busy machine): the answer leaves first.
TEST_F(SingleInstanceTest, TheRunningCopyAnswersBeforeItActs)
{
    config.answerLimit = std::chrono::milliseconds(300);
    QObject::connect(running.get(), &SingleInstance::received, [] { QThread::msleep(1000); });
    // A link: a plain launch left unanswered would ask this very process to quit.
    EXPECT_TRUE(launch(InstanceMessage { InstanceMessage::OpenLink { QStringLiteral("velkin://signed-in") } }));
}

// A running copy that answered, if only by closing the connection (it is
// quitting, or serves no more connections), is not asked to quit, and the
// launch does not carry on beside it while it holds the lock.
TEST_F(SingleInstanceTest, ACopyThatAnsweredIsNeverAskedToQuit)
{
    static volatile std::sig_atomic_t askedToQuit = 0;
    struct sigaction noted {};
    noted.sa_handler = [](int) { askedToQuit = 1; };
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGTERM, &noted, &previous), 0);

    running.reset();
    config.connectionLimit = 0;
    config.quitLimit = std::chrono::milliseconds(300);
    running = SingleInstance::claim(folder.path(), home, config).instance;
    ASSERT_TRUE(running);
    EXPECT_FALSE(launch(home));
    EXPECT_EQ(askedToQuit, 0);
    ::sigaction(SIGTERM, &previous, nullptr);
}

TEST_F(SingleInstanceTest, ALinkLaunchWithNobodyAnsweringIsNotDelivered)
{
    running.reset();
    QTemporaryDir elsewhere;
    // A lock held by a live holder whose socket is gone: only a link launch
    // may meet it without asking anyone to quit.
    QLockFile held(elsewhere.filePath(QStringLiteral("Velkin.lock")));
    ASSERT_TRUE(held.tryLock(0));
    const InstanceMessage link { InstanceMessage::OpenLink { QStringLiteral("velkin://signed-in") } };
    EXPECT_FALSE(SingleInstance::claim(elsewhere.path(), link, config).delivered);
}

} // namespace
} // namespace velkin
