/*
 * Runs NetworkLoader against RawHTTPPeer servers whose handlers turn each request into a list of
 * scripted steps: bytes to send, a pause in milliseconds and how the connection ends. The tests
 * either open a request, which gives the head and a body to read piece by piece, or load it, which
 * gives both at once. runAsync waits for these coroutines and passes on what they throw, and the
 * kind of the HTTPLoadError tells the failures apart. What the peer recorded, such as requests,
 * connections and disconnects, shows what really reached the server.
 */
#include "HTTP/HTTPLoadError.h"
#include "HTTP/NetworkLoader.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RawHTTPPeer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SocketOptions.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using Step = RawHTTPPeer::Step;

HTTPRequest get(const QByteArray& address)
{
    HTTPRequest request;
    request.url = QUrl(QString::fromLatin1(address));
    request.timeout = 5;
    return request;
}

// Takes the opened reply by value, so that the coroutine owns the body while it is suspended. An
// empty result from next() is the end of the body; a broken transfer throws out of the co_await
// instead, and the pieces read so far are lost.
QCoro::Task<QList<QByteArray>> pieces(HTTPOpened opened)
{
    QList<QByteArray> result;
    while (auto piece = co_await opened.body.next())
        result.append(*piece);
    co_return result;
}

// Only an HTTPLoadError is caught; another exception goes on to the test. Without an error the
// failure is recorded first, so the Other returned to let the test go on cannot make it pass, even
// where Other is the kind expected.
HTTPLoadError caughtLoadError(auto task)
{
    try {
        runAsync(std::move(task));
    } catch (const HTTPLoadError& error) {
        return error;
    }
    ADD_FAILURE() << "expected an HTTPLoadError";
    return HTTPLoadError(HTTPLoadError::Kind::Other, QString());
}

// The length tells the client where the body ends without a close, which is what lets the
// connection carry another request.
QByteArray keptAnswer(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

class NetworkLoaderTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are made, which is why m_loader's initializer makes this
    // call for itself.
    void SetUp() override { ensureCoreApplication(); }
    // Made after the application, whose event dispatcher it needs.
    std::unique_ptr<NetworkLoader> m_loader = (ensureCoreApplication(), std::make_unique<NetworkLoader>());
};

TEST_F(NetworkLoaderTest, HandsTheBodyOnAtLineFeedsAndEvery4096Bytes)
{
    // A piece ends right after a line feed, or at 4096 bytes if none comes sooner, and the end of
    // the body hands on the rest. So 10000 letters come as 4096, 4096 and 1808, and an empty body
    // gives no piece at all, not an empty one.
    const struct {
        const char* name;
        QByteArray body;
        QList<qsizetype> sizes;
    } cases[] = {
        { "three lines", "one\ntwo\nthree\n", { 4, 4, 6 } },
        { "no line feed", QByteArray(10000, 'a'), { 4096, 4096, 1808 } },
        { "last line without line feed", "one\nlast", { 4, 4 } },
        { "empty", "", {} },
    };
    for (const auto& test : cases) {
        RawHTTPPeer peer([&test](const RawHTTPPeer::Request&) {
            return std::vector<Step> { { RawHTTPPeer::head(200, "Content-Length: " + QByteArray::number(test.body.size()) + "\r\n") + test.body,
                                         0, Step::End::Close } };
        });
        const auto received = runAsync(pieces(runAsync(m_loader->open(get(peer.base() + "/")))));
        QList<qsizetype> sizes;
        for (const auto& piece : received)
            sizes.append(piece.size());
        EXPECT_EQ(sizes, test.sizes) << test.name;
        EXPECT_EQ(received.join(), test.body) << test.name;
    }
}

TEST_F(NetworkLoaderTest, YieldsTheHeadBeforeTheBodyAndStopsWhenTheBodyIsDropped)
{
    RawHTTPPeer peer([](const RawHTTPPeer::Request&) {
        return std::vector<Step> {
            { RawHTTPPeer::head(200, "Content-Type: text/event-stream\r\nMcp-Session-Id: S1\r\n") },
            { "data: first\n\n", 2000 },
            { "data: never read\n\n", 20000, Step::End::Close },
        };
    });
    QElapsedTimer elapsed;
    elapsed.start();
    {
        HTTPOpened opened = runAsync(m_loader->open(get(peer.base() + "/mcp")));
        EXPECT_LT(elapsed.elapsed(), 2000) << "the head comes without waiting for the body";
        EXPECT_EQ(opened.response.status, 200);
        // Sent as Mcp-Session-Id and asked for in lower case: header names match whatever their
        // case.
        EXPECT_EQ(opened.response.header("mcp-session-id"), QByteArray("S1"));
        // The first event ends in two line feeds, and the piece stops after the first of them. The
        // rest is left unread when the block ends and drops the body.
        EXPECT_EQ(runAsync(opened.body.next(), 10s), QByteArray("data: first\n"));
    }
    // Dropping the stream closed the connection long before the server's end.
    EXPECT_TRUE(runUntil([&peer] { return peer.disconnects() == 1; }, 10s));
    // The peer pauses 20000 ms before its last step, so a disconnect seen earlier than that came
    // from the client.
    EXPECT_LT(elapsed.elapsed(), 20000);
}

TEST_F(NetworkLoaderTest, AnErrorStatusIsStillACompleteReply)
{
    RawHTTPPeer peer([](const RawHTTPPeer::Request& request) {
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.body, QByteArray("{}"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
        return std::vector<Step> { { RawHTTPPeer::head(404, "Content-Length: 4\r\n", "Not Found") + "gone", 0, Step::End::Close } };
    });
    HTTPRequest request = get(peer.base() + "/mcp");
    request.method = "POST";
    request.body = "{}";
    request.setHeader("Content-Type", "application/json");
    // A 404 comes back as a value with its body; load does not throw for a status.
    const HTTPLoaded loaded = runAsync(m_loader->load(request));
    EXPECT_EQ(loaded.response.status, 404);
    EXPECT_EQ(loaded.body, QByteArray("gone"));
}

// A caller that reads the status of a refused request and drops its body at
// once must not fail the reply a second time: Qt reports the error status
// on its own and warns that a reply failed twice.
TEST_F(NetworkLoaderTest, ABodyDroppedAfterAnErrorStatusFailsTheReplyOnce)
{
    for (const int status : { 400, 401, 500 }) {
        RawHTTPPeer peer([status](const RawHTTPPeer::Request&) {
            return std::vector<Step> { { RawHTTPPeer::head(status, "Content-Length: 7\r\n") + "refused", 0, Step::End::Close } };
        });
        // Made before the request, so that warnings from the opening, the dropping and the
        // settling after it are all in the log.
        LogCapture log;
        {
            HTTPOpened opened = runAsync(m_loader->open(get(peer.base() + "/mcp")));
            EXPECT_EQ(opened.response.status, status);
        }
        // Time for whatever Qt still had queued for the reply.
        QEventLoop settling;
        QTimer::singleShot(300ms, &settling, &QEventLoop::quit);
        settling.exec();
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(QStringLiteral("must only be called once"))) << status << ": " << line.toStdString();
    }
}

TEST_F(NetworkLoaderTest, TellsAConnectionThatNeverOpenedFromOneThatBroke)
{
    // A peer is started and destroyed just to learn a port on which nothing listens any more.
    int closedPort = 0;
    {
        RawHTTPPeer gone([](const RawHTTPPeer::Request&) { return std::vector<Step> {}; });
        closedPort = gone.port();
    }
    EXPECT_EQ(caughtLoadError(m_loader->open(get("http://127.0.0.1:" + QByteArray::number(closedPort) + "/"))).kind(),
              HTTPLoadError::Kind::NeverSent);

    RawHTTPPeer broken([](const RawHTTPPeer::Request&) {
        return std::vector<Step> { { RawHTTPPeer::head(200, "Content-Length: 100\r\n") + "partial\n", 0, Step::End::Close } };
    });
    // The head promises 100 bytes and only the 8 of "partial\n" follow, so open succeeds and the
    // error comes from reading the body. The inner runAsync finishes before caughtLoadError is
    // entered, so an error from open would not be caught there.
    EXPECT_EQ(caughtLoadError(pieces(runAsync(m_loader->open(get(broken.base() + "/"))))).kind(), HTTPLoadError::Kind::Other);
}

TEST_F(NetworkLoaderTest, ACancelStopsTheTransfer)
{
    RawHTTPPeer peer([](const RawHTTPPeer::Request&) {
        return std::vector<Step> { { RawHTTPPeer::head(200, "Content-Type: text/event-stream\r\n") + "data: a\n\n" },
                                   { "", 10000, Step::End::Close } };
    });
    CancelToken cancel;
    HTTPOpened opened = runAsync(m_loader->open(get(peer.base() + "/"), cancel));
    EXPECT_EQ(runAsync(opened.body.next()), QByteArray("data: a\n"));
    EXPECT_EQ(runAsync(opened.body.next()), QByteArray("\n"));
    // Both line feeds have been read and the peer is silent for 10000 ms, so this read has nothing
    // to return. A QCoro task starts at once, so it is already waiting when the cancel comes.
    auto waiting = opened.body.next();
    cancel.cancel();
    EXPECT_EQ(caughtLoadError(std::move(waiting)).kind(), HTTPLoadError::Kind::Cancelled);
}

TEST_F(NetworkLoaderTest, FollowsARedirectElsewhereOnlyWithoutSecrets)
{
    RawHTTPPeer elsewhere([](const RawHTTPPeer::Request&) {
        return std::vector<Step> { { RawHTTPPeer::head(200, "Content-Length: 9\r\n") + "elsewhere", 0, Step::End::Close } };
    });
    // Declared after elsewhere, which its handler refers to. "/same" leads to "/final" on this
    // server and other targets to the other one, each with a 307, which keeps the method and body
    // of the request.
    RawHTTPPeer origin([&elsewhere](const RawHTTPPeer::Request& request) {
        const QByteArray location = request.target == "/same" ? "/final" : elsewhere.base() + "/final";
        if (request.target == "/final")
            return std::vector<Step> { { RawHTTPPeer::head(200, "Content-Length: 4\r\n") + "home", 0, Step::End::Close } };
        return std::vector<Step> { { RawHTTPPeer::head(307, "Location: " + location + "\r\nContent-Length: 0\r\n", "Temporary Redirect"),
                                     0, Step::End::Close } };
    });

    HTTPRequest plain = get(origin.base() + "/away");
    EXPECT_EQ(runAsync(m_loader->load(plain)).body, QByteArray("elsewhere"));

    HTTPRequest bearer = get(origin.base() + "/same");
    bearer.setHeader("Authorization", "Bearer secret");
    EXPECT_EQ(runAsync(m_loader->load(bearer)).body, QByteArray("home"));
    EXPECT_EQ(origin.requests().back().header("Authorization"), QByteArray("Bearer secret"));

    // The plain request has already been there, so the later count is compared with this one and
    // not with zero.
    const size_t reachedElsewhere = elsewhere.requests().size();
    bearer.url = QUrl(QString::fromLatin1(origin.base() + "/away"));
    EXPECT_EQ(caughtLoadError(m_loader->load(bearer)).kind(), HTTPLoadError::Kind::Other);
    // Here the secret is in the body and no Authorization header is set, so looking at headers
    // alone would not stop it.
    HTTPRequest form = get(origin.base() + "/away");
    form.method = "POST";
    form.body = "refresh_token=secret";
    EXPECT_EQ(caughtLoadError(m_loader->load(form)).kind(), HTTPLoadError::Kind::Other);
    EXPECT_EQ(elsewhere.requests().size(), reachedElsewhere) << "no secret may leave for another origin";
}

} // namespace
} // namespace velkin

namespace velkin {
namespace {

// A request's last piece must not wait for the server's delayed
// acknowledgement of the one before.
TEST_F(NetworkLoaderTest, SendsWithoutWaitingForTheServersAcknowledgement)
{
    // Set by the handler, while the connection whose port it looks up is still open. It stays
    // empty if that connection is not found, hence the ASSERT before it is read.
    std::optional<bool> noDelay;
    RawHTTPPeer peer([&noDelay](const RawHTTPPeer::Request& request) {
        noDelay = sendsWithoutDelay(request.peerPort);
        return std::vector<Step> { { keptAnswer("ok") } };
    });
    HTTPRequest request = get(peer.base() + "/v1/chat");
    request.method = "POST";
    request.body = QByteArray(40000, 'x');
    EXPECT_EQ(runAsync(m_loader->load(request)).body, QByteArray("ok"));
    ASSERT_TRUE(noDelay.has_value()) << "the connection was not found";
    EXPECT_TRUE(*noDelay);
    EXPECT_EQ(peer.requests().back().body.size(), 40000);
    EXPECT_EQ(peer.requests().back().header("Host"), "127.0.0.1:" + QByteArray::number(peer.port()));
}

// A kept connection carries the next request; one the server let go while
// it was idle sends the request again on a new one.
TEST_F(NetworkLoaderTest, KeepsTheConnectionAndSendsAgainOnOneTheServerLetGo)
{
    RawHTTPPeer peer([](const RawHTTPPeer::Request& request) {
        if (request.target == "/dropped")
            return std::vector<Step> { { "", 0, Step::End::Reset } };
        return std::vector<Step> { { keptAnswer(request.target) } };
    });
    EXPECT_EQ(runAsync(m_loader->load(get(peer.base() + "/one"))).body, QByteArray("/one"));
    EXPECT_EQ(runAsync(m_loader->load(get(peer.base() + "/two"))).body, QByteArray("/two"));
    EXPECT_EQ(peer.connections(), 1);

    // The reset on the kept connection brings a second try on a new one; the peer resets that too,
    // and the error is then given to the caller. That makes four requests: one, two and dropped
    // twice.
    EXPECT_EQ(caughtLoadError(m_loader->load(get(peer.base() + "/dropped"))).kind(), HTTPLoadError::Kind::Other);
    EXPECT_EQ(peer.requests().size(), 4u) << "sent once on the kept connection and once on a new one";
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_EQ(runAsync(m_loader->load(get(peer.base() + "/three"))).body, QByteArray("/three"));
}

TEST_F(NetworkLoaderTest, RefusesAHeaderThatWouldSplitTheRequest)
{
    RawHTTPPeer peer([](const RawHTTPPeer::Request&) { return std::vector<Step> { { keptAnswer("ok") } }; });
    HTTPRequest request = get(peer.base() + "/");
    request.setHeader("X-Name", "a\r\nInjected: yes");
    // Written out as it stands, the value would end its line and make "Injected: yes" a header of
    // its own. NeverSent and the peer's empty list show that the refusal comes before any request
    // goes out.
    EXPECT_EQ(caughtLoadError(m_loader->load(request)).kind(), HTTPLoadError::Kind::NeverSent);
    EXPECT_TRUE(peer.requests().empty());
}

} // namespace
} // namespace velkin
