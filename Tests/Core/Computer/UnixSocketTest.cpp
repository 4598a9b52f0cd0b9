#include "Core/Computer/UnixSocket.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <unistd.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

// Both ends of a connected stream socket pair.
struct Pair {
    int ends[2] { -1, -1 };
    Pair() { ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends); }
    ~Pair()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
};

} // namespace

TEST(UnixSocketTest, AddressesTakeOneTo103Bytes)
{
    EXPECT_FALSE(UnixSocket::address(QString()));
    EXPECT_FALSE(UnixSocket::address(QString(104, u'a')));
    // 51 two-byte characters are 102 bytes, 52 are 104.
    EXPECT_TRUE(UnixSocket::address(QString(51, u'\u00E9') + u'a'));
    EXPECT_FALSE(UnixSocket::address(QString(52, u'\u00E9')));
    const auto longest = UnixSocket::address(QString(103, u'a'));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->sun_family, AF_UNIX);
    EXPECT_EQ(longest->sun_path[103], '\0');
}

TEST(UnixSocketTest, ReadsOneLineAndDropsWhatFollows)
{
    struct Case {
        QByteArray written;
        std::optional<QByteArray> line;
    };
    const Case cases[] = {
        { "hello\nrest", QByteArray("hello") },
        { "\nrest", QByteArray("") },
        { "no line feed", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [written, line] : cases) {
        Pair pair;
        ASSERT_TRUE(UnixSocket::writeAll(pair.ends[0], written));
        ::shutdown(pair.ends[0], SHUT_WR);
        EXPECT_EQ(UnixSocket::readLine(pair.ends[1]), line) << written.toStdString();
    }
}

TEST(UnixSocketTest, ALineOverTheLimitGivesNothing)
{
    Pair pair;
    ASSERT_TRUE(UnixSocket::writeAll(pair.ends[0], QByteArray(70'000, 'x') + '\n'));
    EXPECT_EQ(UnixSocket::readLine(pair.ends[1], 65'000), std::nullopt);
}

TEST(UnixSocketTest, WritingToAClosedPeerFailsWithoutASignal)
{
    Pair pair;
    ::close(pair.ends[1]);
    pair.ends[1] = -1;
    // Without MSG_NOSIGNAL this would end the test program with SIGPIPE.
    EXPECT_FALSE(UnixSocket::writeAll(pair.ends[0], QByteArray(1'000'000, 'x')));
    EXPECT_TRUE(UnixSocket::writeAll(pair.ends[0], QByteArray()));
}

// A blocking connect gives up at its time-out; the listener probe never
// waits and counts a listener with a full backlog as listening.
TEST(UnixSocketTest, ConnectGivesUpOnAListenerThatNeverAcceptsAndTheProbeNeverWaits)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("s"));
    EXPECT_FALSE(UnixSocket::connect(path, 100ms)) << "nothing listens yet";
    EXPECT_FALSE(UnixSocket::hasListener(path));

    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = UnixSocket::address(path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // Fill the backlog; the listener never accepts.
    QList<int> waiting;
    for (;;) {
        const auto connected = UnixSocket::connect(path, 100ms);
        if (!connected)
            break;
        waiting.append(*connected);
        ASSERT_LT(waiting.size(), 10);
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(UnixSocket::connect(path, 300ms));
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 3000);
    timer.restart();
    EXPECT_TRUE(UnixSocket::hasListener(path));
    EXPECT_LT(timer.elapsed(), 100);
    for (const int descriptor : waiting)
        ::close(descriptor);
    ::close(listener);
    EXPECT_FALSE(UnixSocket::hasListener(path)) << "a socket file nobody listens on";
}

TEST(UnixSocketTest, AReadWithATimeOutGivesUp)
{
    Pair pair;
    ASSERT_TRUE(UnixSocket::setReceiveTimeout(pair.ends[1], 100ms));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(UnixSocket::readLine(pair.ends[1]), std::nullopt);
    EXPECT_GE(timer.elapsed(), 80);
}
