#include "Computer/AsyncSerial.h"

#include <QMetaObject>

namespace velkin {

void AsyncSerial::release()
{
    if (m_waiters.empty()) {
        m_isBusy = false;
        return;
    }
    // The lock passes straight to the next waiter: it stays busy.
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(&m_context, [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace velkin
