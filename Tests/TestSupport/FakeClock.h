#pragma once

#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <QObject>

#include <chrono>
#include <coroutine>
#include <map>
#include <memory>

namespace velkin {

// Virtual time for tests: a Clock and a Sleeper in one, where time moves only
// when the test calls advance(). Sleeps end in the order of their due times,
// each at its own virtual time, so a 30-minute rule runs in microseconds.
//
// A sleep woken through its token ends at the next event-loop turn (as with
// the system sleeper). Destroying the clock wakes every pending sleep, so no
// coroutine frame is left behind; a sleep started by that woken code never
// ends (a loop that sleeps forever must stop before its clock goes). Declare
// the clock after whatever the sleeping code touches, so that it goes first.
class FakeClock final : public Clock, public Sleeper {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC));
    ~FakeClock() override;

    QDateTime now() const override;
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, CancelToken wake = {}) override;

    // Moves virtual time forward, ending every sleep that falls due on the
    // way, synchronously, earliest first. Sleeps started by the resumed code
    // that fall due within the same advance end too.
    void advance(std::chrono::milliseconds step);

    // Virtual time passed since the start.
    std::chrono::milliseconds elapsed() const { return m_elapsed; }

    // Sleeps not yet ended.
    int pendingSleeps() const { return int(m_sleeps.size()); }

private:
    class SleepAwaiter;

    struct Sleep {
        std::coroutine_handle<> waiter;
    };

    void wake(quint64 id);

    QDateTime m_start;
    bool m_stopping = false;
    std::chrono::milliseconds m_elapsed { 0 };
    quint64 m_nextId = 0;
    // Ordered by due time, then by start order.
    std::map<std::pair<std::chrono::milliseconds, quint64>, Sleep> m_sleeps;
    // Receives token wake-ups; its destruction drops those still queued.
    std::unique_ptr<QObject> m_context;
};

} // namespace velkin
