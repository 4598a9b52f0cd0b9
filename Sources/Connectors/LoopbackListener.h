#pragma once

#include "Connectors/LoopbackListening.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/Sleeper.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace velkin {

// LoopbackListening on a QTcpServer bound to 127.0.0.1 only. Accepts exactly
// one request to the callback path ("/callback", with or without a query):
// the browser that brought it waits for finish(); every other request, and
// any later callback, gets "404 Not Found" and is closed. A request whose
// first line does not arrive within 16384 bytes or readTimeout is refused.
class LoopbackListener final : public QObject, public LoopbackListening {
    Q_OBJECT
public:
    struct Dependencies {
        Sleeper& sleeper;
    };

    static constexpr qsizetype requestLimit = 16384;
    static constexpr std::chrono::seconds readTimeout { 10 };

    explicit LoopbackListener(Dependencies dependencies, QObject* parent = nullptr);
    ~LoopbackListener() override;

    QCoro::Task<int> start(int port) override;
    QCoro::Task<std::optional<QUrl>> callback(std::chrono::milliseconds timeout) override;
    void finish(const QString& page) override;
    void stop() override;

private:
    void accept(QTcpSocket* socket);
    void examine(QTcpSocket* socket, const QByteArray& head);
    void deliver(std::optional<QUrl> url);
    static void refuse(QTcpSocket* socket);
    static void letGo(QTcpSocket* socket);

    Dependencies m_dependencies;
    QTcpServer m_server;
    int m_port = 0;
    QPointer<QTcpSocket> m_connection;
    std::optional<QUrl> m_arrived;
    std::optional<OneShot<std::optional<QUrl>>> m_waiter;
};

} // namespace velkin
