#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <vector>

namespace velkin {

// The computer going to sleep and waking up, as the login manager announces
// them ("PrepareForSleep" of logind on the system bus). Without a login
// manager nothing is ever reported. Main thread only.
class SleepWatch final : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> willSleep;
        std::function<void()> didWake;
    };

    // `bus`: where the login manager speaks, the system bus in the application.
    explicit SleepWatch(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~SleepWatch() override;

    // Every listener of one event is called, in the order added.
    void addCallbacks(Callbacks callbacks) { m_callbacks.push_back(std::move(callbacks)); }

    // Whether the bus took the subscription.
    bool start();

private Q_SLOTS:
    void prepareForSleep(bool starting);

private:
    QDBusConnection m_bus;
    bool m_isWatching = false;
    std::vector<Callbacks> m_callbacks;
};

} // namespace velkin
