#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace velkin {

// The application's end of the computer socket, for tests and benchmarks: a
// Unix-domain listener in a temporary folder that reads one request line per
// connection and writes back whatever `respond` gives, raw. Each connection
// is served on a thread of its own, so answers may overtake each other.
class FakeComputerRelay {
public:
    // The bytes to write (a reply line with its line feed, garbage, or
    // nothing, which closes at once); nothing holds the connection open
    // without an answer until the relay is destroyed. A request that ends
    // before its line feed is handed over as nothing.
    using Respond = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& request)>;

    explicit FakeComputerRelay(Respond respond);
    ~FakeComputerRelay();

    FakeComputerRelay(const FakeComputerRelay&) = delete;
    FakeComputerRelay& operator=(const FakeComputerRelay&) = delete;

    QString path() const { return m_path; }
    bool isListening() const { return m_listener >= 0; }

    // The request lines received so far, in arrival order.
    QList<QByteArray> requests() const;
    int connections() const { return m_connections; }

    // A reply line: {"text":...,"image":...,"isError":...} and a line feed.
    static QByteArray replyLine(const QString& text, const std::optional<QString>& image = std::nullopt,
        bool isError = false);

private:
    void acceptLoop();
    void serve(int connection);

    Respond m_respond;
    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    std::atomic<int> m_connections = 0;

    mutable std::mutex m_lock;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    QList<QByteArray> m_requests;
    // Connections still being served, each on a detached thread.
    int m_serving = 0;
    std::condition_variable m_served;
    std::thread m_acceptor;
};

} // namespace velkin
