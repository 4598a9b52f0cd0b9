/*
 * Turns each sleep into a map entry holding the suspended coroutine, which advance(), a token's
 * wake-up or the destructor later resumes. All three take the entry out before resuming, because
 * resumed code may start new sleeps and change the map, and a handle must not be resumed twice.
 */
#include "TestSupport/FakeClock.h"

#include "TestSupport/RunAsync.h"

namespace velkin {

class FakeClock::SleepAwaiter {
public:
    SleepAwaiter(FakeClock* clock, std::chrono::milliseconds due, CancelToken wake)
        : m_clock(clock)
        , m_due(due)
        , m_wake(std::move(wake))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        const quint64 id = m_clock->m_nextId++;
        // The id keeps equal due times apart: two 50 ms sleeps begun at 0 get keys (50, 0) and
        // (50, 1) and end in that order.
        m_clock->m_sleeps.emplace(std::pair(m_due, id), Sleep { waiter });
        m_wake.onCancel(m_clock->m_context.get(), [clock = m_clock, id] { clock->wake(id); });
    }

    void await_resume() const noexcept { }

private:
    FakeClock* m_clock;
    std::chrono::milliseconds m_due;
    CancelToken m_wake;
};

FakeClock::FakeClock(QDateTime start)
    : m_start(std::move(start))
    , m_context(std::make_unique<QObject>())
{
    ensureCoreApplication();
}

FakeClock::~FakeClock()
{
    m_stopping = true;
    // Goes before any coroutine resumes, so no queued wake-up can reach the clock during its
    // destruction.
    m_context.reset();
    // Resumed code that sleeps again here would find a dying clock, so only
    // the sleeps pending now are ended.
    auto pending = std::exchange(m_sleeps, {});
    for (auto& [key, sleep] : pending)
        sleep.waiter.resume();
}

QDateTime FakeClock::now() const
{
    return m_start.addMSecs(m_elapsed.count());
}

QCoro::Task<void> FakeClock::sleep(std::chrono::milliseconds duration, CancelToken wake)
{
    // Suspends with no entry in the map, so nothing here resumes it.
    if (m_stopping)
        co_await std::suspend_always();
    if (duration <= std::chrono::milliseconds::zero() || wake.isCancelled())
        co_return;
    co_await SleepAwaiter(this, m_elapsed + duration, std::move(wake));
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    const auto target = m_elapsed + step;
    while (!m_sleeps.empty() && m_sleeps.begin()->first.first <= target) {
        auto node = m_sleeps.extract(m_sleeps.begin());
        // During advance(100), a sleep due at 30 resumes with the time at 30; a 50 ms sleep it
        // starts is due at 80 and ends in this same loop.
        m_elapsed = node.key().first;
        node.mapped().waiter.resume();
    }
    m_elapsed = target;
}

void FakeClock::wake(quint64 id)
{
    // Searches by id because the map's order leads with the due time. A sleep that has already
    // ended is not found, and nothing happens.
    for (auto it = m_sleeps.begin(); it != m_sleeps.end(); ++it) {
        if (it->first.second == id) {
            const auto waiter = it->second.waiter;
            m_sleeps.erase(it);
            waiter.resume();
            return;
        }
    }
}

} // namespace velkin
