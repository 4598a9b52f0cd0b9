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
#include <set>
#include <thread>

namespace velkin {

// The application's end of the computer socket, for tests and benchmarks: a
// Unix-domain listener (in a temporary folder, or at a given path) that reads
// one request line per connection, or each line in turn as the application
// does, and writes back whatever `respond` gives, raw. Each connection is
// served on a thread of its own, so answers may overtake each other.
class FakeComputerRelay {
public:
    enum class Calls {
        // The connection is closed after the first answer.
        OnePerConnection,
        // Every line is answered until the client hangs up.
        ManyPerConnection,
    };

    // The bytes to write (a reply line with its line feed, garbage, or
    // nothing, which closes at once); nothing holds the connection open
    // without an answer until the relay is destroyed. A request that ends
    // before its line feed is handed over as nothing.
    using Respond = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& request)>;

    explicit FakeComputerRelay(Respond respond, Calls calls = Calls::OnePerConnection, QString path = {});
    ~FakeComputerRelay();

    FakeComputerRelay(const FakeComputerRelay&) = delete;
    FakeComputerRelay& operator=(const FakeComputerRelay&) = delete;

    QString path() const { return m_path; }
    bool isListening() const { return m_listener >= 0; }

    // The request lines received so far, in arrival order.
    QList<QByteArray> requests() const;
    int connections() const { return m_connections; }
    // How many connections are open still; a connection's end is closed
    // before it stops counting.
    int open() const;

    // A reply line: {"text":...,"image":...,"isError":...} and a line feed.
    static QByteArray replyLine(const QString& text, const std::optional<QString>& image = std::nullopt,
        bool isError = false);

private:
    void acceptLoop();
    void serve(int connection);

    Respond m_respond;
    Calls m_calls;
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
    std::set<int> m_open;
    std::condition_variable m_served;
    std::thread m_acceptor;
};

} // namespace velkin
