/*
 * Sleeps on a kernel timer that keeps counting while the computer is suspended, without blocking
 * the thread. The coroutine is parked, and a socket notifier resumes it when the timer's
 * descriptor becomes readable; cancelling the token resumes it early. The caller is not told which
 * of the two happened.
 */
#include "Agents/BootClockSleeper.h"

#include <QSocketNotifier>

#include <coroutine>
#include <memory>

#include <sys/timerfd.h>
#include <unistd.h>

namespace velkin {

namespace {

// A one-shot timer on the boot clock; closed with its frame.
class BootTimer {
public:
    explicit BootTimer(std::chrono::milliseconds duration)
        : m_descriptor(::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_descriptor < 0)
            return;
        itimerspec due {};
        // Split because nanoseconds must stay below one second: 2500 ms becomes 2 s and
        // 500'000'000 ns.
        due.it_value.tv_sec = time_t(duration.count() / 1000);
        due.it_value.tv_nsec = long(duration.count() % 1000) * 1'000'000;
        if (::timerfd_settime(m_descriptor, 0, &due, nullptr) != 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
    }
    ~BootTimer()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    BootTimer(const BootTimer&) = delete;
    BootTimer& operator=(const BootTimer&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Suspends until the timer is due or the token is cancelled.
class DueOrWake {
public:
    DueOrWake(QSocketNotifier* notifier, CancelToken wake) : m_notifier(notifier), m_wake(std::move(wake)) { }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        // Timer and token each get a copy that shares one flag, since resuming a coroutine twice
        // is undefined.
        auto resume = [waiter, notifier = m_notifier, resumed = std::make_shared<bool>(false)] {
            if (*resumed)
                return;
            *resumed = true;
            // The timer is never read, so its descriptor stays readable and would keep firing.
            // This comes before the resume, which may destroy the notifier.
            notifier->setEnabled(false);
            waiter.resume();
        };
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, resume);
        m_wake.onCancel(m_notifier, resume);
    }

    void await_resume() const noexcept { }

private:
    QSocketNotifier* m_notifier;
    CancelToken m_wake;
};

} // namespace

QCoro::Task<void> BootClockSleeper::sleep(std::chrono::milliseconds duration, CancelToken wake)
{
    // A zero time would disarm the timer, and the sleep would never end.
    if (duration <= std::chrono::milliseconds::zero() || wake.isCancelled())
        co_return;
    const BootTimer timer(duration);
    if (timer.descriptor() < 0)
        co_return;
    // Declared after the timer so that it is destroyed before the descriptor is closed.
    QSocketNotifier notifier(timer.descriptor(), QSocketNotifier::Read);
    co_await DueOrWake(&notifier, std::move(wake));
}

} // namespace velkin
