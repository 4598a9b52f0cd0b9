#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

class QDBusServiceWatcher;

namespace velkin {

// Whether the computer is online, with a callback on every change. It asks
// Qt's network information first (the NetworkManager backend, else any
// backend that tells reachability); where none loads, it reads
// NetworkManager's own state on the bus it is given, following the service
// as it comes and goes. With neither it reports offline. Main thread only.
class NetworkWatch final : public QObject {
    Q_OBJECT
public:
    struct Config {
        // Whether Qt's network information may be used (tests turn it off to
        // reach NetworkManager on a private bus).
        bool useNetworkInformation = true;
        // Where NetworkManager is asked: the system bus in the application.
        QDBusConnection networkManagerBus = QDBusConnection::systemBus();
    };

    explicit NetworkWatch(Config config, QObject* parent = nullptr);
    ~NetworkWatch() override;

    // Online until the first report.
    bool isOnline() const { return m_isOnline; }
    // Called with the new state on every change, not for a report that
    // changes nothing.
    void setOnChange(std::function<void(bool)> changed) { m_onChange = std::move(changed); }

    // Starts watching; a second start does nothing.
    void start();
    // Stops watching; the last state stays.
    void stop();

private Q_SLOTS:
    void networkManagerStateChanged(uint state);

private:
    bool watchNetworkInformation();
    void watchNetworkManager();
    void askNetworkManager();
    void report(bool online);

    Config m_config;
    bool m_isOnline = true;
    bool m_isWatching = false;
    // Tells asynchronous answers of an earlier watch apart.
    quint64 m_generation = 0;
    std::function<void(bool)> m_onChange;
    QDBusServiceWatcher* m_serviceWatcher = nullptr;
};

} // namespace velkin
