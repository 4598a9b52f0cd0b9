#include "Core/Support/DebouncedSave.h"

#include "Core/Support/Detach.h"

#include <QCoro/QCoroTimer>

namespace velkin {

DebouncedSave::DebouncedSave(
    Sleeper& sleeper, std::chrono::milliseconds delay, std::function<void()> save, QObject* context)
    : m_sleeper(sleeper)
    , m_delay(delay)
    , m_save(std::move(save))
    , m_context(context)
{
}

DebouncedSave::~DebouncedSave()
{
    cancel();
}

void DebouncedSave::schedule()
{
    cancel();
    const CancelToken cancelled;
    m_pending = cancelled;
    // Nothing of this object is touched before the token says it still
    // stands: the owner cancels it when it goes.
    auto wait = [this, cancelled, sleeper = &m_sleeper, delay = m_delay]() -> QCoro::Task<void> {
        if (delay > std::chrono::milliseconds::zero())
            co_await sleeper->sleep(delay, cancelled);
        else
            co_await QCoro::sleepFor(std::chrono::milliseconds::zero());
        if (cancelled.isCancelled())
            co_return;
        m_pending.reset();
        m_save();
    };
    detach(std::move(wait), m_context);
}

void DebouncedSave::cancel()
{
    if (m_pending)
        std::exchange(m_pending, std::nullopt)->cancel();
}

} // namespace velkin
