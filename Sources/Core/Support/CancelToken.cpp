#include "Core/Support/CancelToken.h"

namespace velkin {

CancelToken::CancelToken()
    : m_state(std::make_shared<detail::CancelState>())
{
}

void CancelToken::cancel() const
{
    if (!m_state->isCancelled.exchange(true))
        Q_EMIT m_state->cancelled();
}

bool CancelToken::isCancelled() const
{
    return m_state->isCancelled.load();
}

void CancelToken::onCancel(QObject* receiver, std::function<void()> action) const
{
    // The signal and the "already cancelled" check below may both fire when
    // a cancel lands in between; the flag keeps the action to one call.
    auto once = [called = std::make_shared<bool>(false), action = std::move(action)] {
        if (*called)
            return;
        *called = true;
        action();
    };
    QObject::connect(m_state.get(), &detail::CancelState::cancelled, receiver, once, Qt::QueuedConnection);
    if (isCancelled())
        QMetaObject::invokeMethod(receiver, once, Qt::QueuedConnection);
}

} // namespace velkin
