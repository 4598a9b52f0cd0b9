#include "Connectors/LoopbackListener.h"
#include "Connectors/OAuthError.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A browser: sends one request and collects what comes back.
class Browser {
public:
    // The request is written from the connected signal, so nothing goes out until the event loop
    // runs. The lambdas hold `this`, so the object has to stay where it was made.
    Browser(int port, const QByteArray& request)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        QObject::connect(&m_socket, &QTcpSocket::connected, [this, request] { m_socket.write(request); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_answer += m_socket.readAll(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
        // A refused connection reports an error and never a disconnect, so errors must count as
        // closed too, or waiting on a stopped listener would run to its limit.
        QObject::connect(&m_socket, &QTcpSocket::errorOccurred, [this] { m_closed = true; });
    }

    bool waitUntilClosed() { return runUntil([this] { return m_closed; }); }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    const QByteArray& answer() const { return m_answer; }

private:
    QTcpSocket m_socket;
    QByteArray m_answer;
    bool m_closed = false;
};

// The target is inserted as given, so escapes such as %20 must already be in it. The blank line at
// the end completes the request.
QByteArray get(const char* target)
{
    return QByteArray("GET ") + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Lets the event loop run for a while, to show that nothing happens.
void pumpEvents(std::chrono::milliseconds duration)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The limit is one second longer than the pause, so that the predicate ends the wait and not
    // the limit.
    runUntil([&elapsed, duration] { return elapsed.hasExpired(duration.count()); }, duration + 1s);
}

// Compared byte for byte, so an added or reordered header in the listener's refusal fails these
// tests.
const QByteArray refusal("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

// Whether a socket listens on the port, and on which address.
QStringList listeningAddresses(int port)
{
    QStringList addresses;
    for (const char* table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const auto fields = line.simplified().split(' ');
            // In these kernel tables, field 1 is the local address, field 3 the state, and 0A
            // means listening. The port is four upper-case hex digits: 8123 is looked up as
            // ":1FBB".
            if (fields.size() > 3 && fields[3] == "0A" && fields[1].endsWith(':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0')))
                addresses.append(QString::fromLatin1(fields[1]));
        }
    }
    return addresses;
}

// Members are initialised in the order they are declared, and `port` already starts the listener,
// so it must stay last.
struct Fixture {
    // Sockets need the application's event dispatcher from their start.
    bool application = (ensureCoreApplication(), true);
    SystemSleeper sleeper;
    LoopbackListener listener { { sleeper } };
    int port = runAsync(listener.start(0));
};

TEST(LoopbackListenerTest, ListensOnAFreePortOfTheLoopbackAddressOnly)
{
    Fixture f;
    EXPECT_GT(f.port, 0);
    EXPECT_EQ(listeningAddresses(f.port), QStringList { QStringLiteral("0100007F:%1").arg(f.port, 4, 16, QLatin1Char('0')).toUpper() });
    f.listener.stop();
    EXPECT_TRUE(listeningAddresses(f.port).isEmpty());
}

TEST(LoopbackListenerTest, HandsOverTheCallbackAndAnswersTheBrowserWithThePage)
{
    Fixture f;
    auto waiting = f.listener.callback(5s);
    Browser browser(f.port, get("/callback?code=a%20b&state=xyz"));
    const auto url = runAsync(std::move(waiting));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), QStringLiteral("http://127.0.0.1:%1/callback?code=a%20b&state=xyz").arg(f.port));
    // The browser hears nothing until the page is ready.
    pumpEvents(100ms);
    EXPECT_TRUE(browser.answer().isEmpty());
    EXPECT_TRUE(browser.isConnected());

    const QString page = QStringLiteral("<p>Signed in \u2014 caf\u00e9</p>");
    f.listener.finish(page);
    ASSERT_TRUE(browser.waitUntilClosed());
    // The length counts UTF-8 bytes, not characters: the page has 23 characters but 26 bytes, as
    // the dash takes three and the accented letter two.
    EXPECT_EQ(browser.answer(), "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(page.toUtf8().size()) + "\r\nConnection: close\r\n\r\n" + page.toUtf8());
    // A second finish, and stopping after it, do nothing more.
    f.listener.finish(page);
    f.listener.stop();
    f.listener.stop();
}

TEST(LoopbackListenerTest, ACallbackThatCameFirstIsHandedOverAtOnce)
{
    Fixture f;
    Browser browser(f.port, get("/callback?code=1"));
    ASSERT_TRUE(runUntil([&browser] { return browser.isConnected(); }));
    pumpEvents(50ms);
    // With a limit of zero there is no time left to receive anything, so this passes just when the
    // request was already stored.
    const auto url = runAsync(f.listener.callback(0ms));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->query(), QStringLiteral("code=1"));
    f.listener.stop();
}

TEST(LoopbackListenerTest, RefusesOtherPathsLaterCallbacksAndBadRequests)
{
    Fixture f;
    auto waiting = f.listener.callback(5s);
    // None of these may use up the pending wait: a path that merely begins with /callback, a
    // malformed request line and a broken escape are refused, and `waiting` still yields the real
    // callback afterwards.
    for (const char* request : { "GET /favicon.ico HTTP/1.1\r\n\r\n", "GET / HTTP/1.1\r\n\r\n",
                                 "GET /callbackx?code=1 HTTP/1.1\r\n\r\n", "BAD\r\n\r\n", "GET /call%ZZback HTTP/1.1\r\n\r\n" }) {
        Browser browser(f.port, request);
        ASSERT_TRUE(browser.waitUntilClosed()) << request;
        EXPECT_EQ(browser.answer(), refusal) << request;
    }
    Browser first(f.port, get("/callback?state=first"));
    const auto url = runAsync(std::move(waiting));
    ASSERT_TRUE(url);
    // Exactly one callback is accepted: a second one is refused and the
    // first stays the answer.
    Browser second(f.port, get("/callback?state=second"));
    ASSERT_TRUE(second.waitUntilClosed());
    EXPECT_EQ(second.answer(), refusal);
    EXPECT_EQ(runAsync(f.listener.callback(1s))->query(), QStringLiteral("state=first"));
    // Stopping closes the waiting browser unanswered and the port.
    f.listener.stop();
    ASSERT_TRUE(first.waitUntilClosed());
    EXPECT_TRUE(first.answer().isEmpty());
    // The port is closed by now, so this connection ends with an error and an empty answer, not
    // with a refusal.
    Browser late(f.port, get("/callback?state=late"));
    ASSERT_TRUE(late.waitUntilClosed());
    EXPECT_TRUE(late.answer().isEmpty());
}

TEST(LoopbackListenerTest, AWaitEndsWithNothingAfterItsLimitOrAtStop)
{
    FakeClock clock;
    LoopbackListener listener({ clock });
    const int port = runAsync(listener.start(0));
    auto waiting = listener.callback(300s);
    // The listener was given the fake clock as its sleeper, so moving the clock ends the wait
    // without real time passing.
    clock.advance(300s);
    EXPECT_FALSE(runAsync(std::move(waiting)));
    // It still listens until stopped.
    Browser browser(port, get("/"));
    ASSERT_TRUE(browser.waitUntilClosed());
    EXPECT_EQ(browser.answer(), refusal);

    auto stopped = listener.callback(300s);
    listener.stop();
    EXPECT_FALSE(runAsync(std::move(stopped)));
}

TEST(LoopbackListenerTest, AStartOnATakenPortFails)
{
    Fixture f;
    LoopbackListener second({ f.sleeper });
    try {
        runAsync(second.start(f.port));
        FAIL() << "expected the port to be taken";
    } catch (const OAuthError& error) {
        EXPECT_TRUE(error.is<OAuthError::Failed>());
    }
}

} // namespace
} // namespace velkin
