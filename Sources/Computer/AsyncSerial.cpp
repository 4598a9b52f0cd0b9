#include "Computer/AsyncSerial.h"

#include "Core/Support/CancelledError.h"

#include <QMetaObject>

#include <algorithm>

namespace velkin {

bool AsyncSerial::Awaiter::await_ready() const noexcept
{
    if (m_serial->m_isBusy)
        return false;
    m_serial->m_isBusy = true;
    return true;
}

void AsyncSerial::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    // Held here too: the frame may be destroyed before the cancel arrives.
    auto waiter = std::make_shared<Waiter>(Waiter { handle, false });
    m_waiter = waiter;
    m_serial->m_waiters.push_back(waiter);
    m_cancel.onCancel(&m_serial->m_context,
        [serial = m_serial, weak = std::weak_ptr<Waiter>(waiter)] {
            if (const auto cancelled = weak.lock())
                serial->leave(cancelled);
        });
}

AsyncSerial::Held AsyncSerial::Awaiter::await_resume() const
{
    if (m_waiter && m_waiter->cancelled)
        throw CancelledError();
    return Held(m_serial);
}

void AsyncSerial::release()
{
    if (m_waiters.empty()) {
        m_isBusy = false;
        return;
    }
    // The lock passes straight to the next waiter: it stays busy.
    const std::shared_ptr<Waiter> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(&m_context, [next] { next->handle.resume(); }, Qt::QueuedConnection);
}

void AsyncSerial::leave(const std::shared_ptr<Waiter>& waiter)
{
    const auto queued = std::find(m_waiters.begin(), m_waiters.end(), waiter);
    // Already handed the lock: its action finds the cancel itself.
    if (queued == m_waiters.end())
        return;
    m_waiters.erase(queued);
    waiter->cancelled = true;
    waiter->handle.resume();
}

} // namespace velkin
