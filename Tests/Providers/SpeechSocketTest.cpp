/*
 * Connects a SpeechSocket to a local QWebSocketServer and checks that its connection sends without
 * delay. The newConnection handler runs inside the event loop that runUntil drives, and leaves its
 * finding in an optional; an empty optional means that nobody has connected yet.
 */
#include "Providers/SpeechSocket.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SocketOptions.h"

#include <QNetworkRequest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Audio goes out in small frames; none may wait for the service's delayed
// acknowledgement of the one before.
TEST(SpeechSocketTest, SendsWithoutWaitingForTheServicesAcknowledgement)
{
    ensureCoreApplication();
    QWebSocketServer service(QStringLiteral("speech"), QWebSocketServer::NonSecureMode);
    if (!service.listen(QHostAddress::LocalHost, 0))
        GTEST_SKIP() << "the fake speech service could not listen on 127.0.0.1";
    std::optional<bool> noDelay;
    QObject::connect(&service, &QWebSocketServer::newConnection, &service, [&] {
        QWebSocket* peer = service.nextPendingConnection();
        // The peer's port, seen from the service, is the client's own local port, which identifies
        // the connection to inspect.
        noDelay = sendsWithoutDelay(peer->peerPort());
    });
    SpeechSocket socket;
    socket.open(QNetworkRequest(QUrl(QStringLiteral("ws://127.0.0.1:%1/listen").arg(service.serverPort()))));
    ASSERT_TRUE(runUntil([&] { return noDelay.has_value(); }, 10s)) << "the socket did not connect";
    EXPECT_TRUE(*noDelay);
}

} // namespace
} // namespace velkin
