#include "Core/Support/SystemSleeper.h"

#include <QTimer>

#include <coroutine>

namespace velkin {

namespace {

// Suspends until the timer fires or the token is cancelled, whichever comes
// first; the other one then finds the coroutine already resumed.
class TimerOrWake {
public:
    TimerOrWake(QTimer* timer, CancelToken wake, std::chrono::milliseconds duration)
        : m_timer(timer)
        , m_wake(std::move(wake))
        , m_duration(duration)
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        auto resume = [waiter, timer = m_timer, resumed = std::make_shared<bool>(false)] {
            if (*resumed)
                return;
            *resumed = true;
            timer->stop();
            waiter.resume();
        };
        QObject::connect(m_timer, &QTimer::timeout, m_timer, resume);
        m_wake.onCancel(m_timer, resume);
        m_timer->start(m_duration);
    }

    void await_resume() const noexcept { }

private:
    QTimer* m_timer;
    CancelToken m_wake;
    std::chrono::milliseconds m_duration;
};

} // namespace

QCoro::Task<void> SystemSleeper::sleep(std::chrono::milliseconds duration, CancelToken wake)
{
    if (duration <= std::chrono::milliseconds::zero() || wake.isCancelled())
        co_return;
    // The timer lives in this frame, so whatever ends the wait, nothing is
    // left behind; its connections go with it.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    co_await TimerOrWake(&timer, std::move(wake), duration);
}

} // namespace velkin
