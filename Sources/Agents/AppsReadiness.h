#pragma once

#include "Core/Support/OneShot.h"
#include "Core/Support/Sleeper.h"

#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace velkin {

// Keeps the refreshing of the connected-apps list in one place, so that an
// agent run can start with a fresh list: refreshes never overlap, any number
// of requests during one refresh cause exactly one more, and a run waits for
// the refresh under way, but never longer than the limit. Holds no list
// itself. Main thread only.
class AppsReadiness final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::function<bool()> isSignedIn;
        // Refreshes the list; returns when done.
        std::function<QCoro::Task<void>()> refresh;
        Sleeper& sleeper;
        // The longest a run waits.
        std::chrono::milliseconds limit { 15'000 };
    };

    // The second look after the computer wakes.
    static constexpr std::chrono::milliseconds wakeRecheck { 10'000 };

    explicit AppsReadiness(Dependencies dependencies, QObject* parent = nullptr);
    ~AppsReadiness() override;

    bool isSettling() const { return m_isSettling; }

    // Asks for one refresh; returns at once.
    void settle();
    // After the computer woke: a refresh now when online, and another look
    // after `wakeRecheck`.
    void wake(std::function<bool()> isOnline);
    // Returns once the refresh under way has ended (repeats included), after
    // the limit, or at once with nothing under way or nobody signed in.
    QCoro::Task<void> waitUntilReady();

private:
    void settled();

    Dependencies m_dependencies;
    bool m_isSettling = false;
    bool m_again = false;
    QList<OneShot<bool>> m_waiters;
    CancelToken m_gone;
};

} // namespace velkin
