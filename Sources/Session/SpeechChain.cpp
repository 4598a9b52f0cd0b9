#include "Session/SpeechChain.h"

#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

namespace velkin {

SpeechChain::SpeechChain(std::function<QCoro::Task<void>(QString)> say, CancelToken cancel)
    : m_say(std::move(say))
    , m_cancel(std::move(cancel))
{
}

void SpeechChain::queue(QString words)
{
    // Each line waits for the one before; none fails, so a failed line
    // cannot stop the chain.
    m_last = SharedTask<void>::start([previous = m_last, say = m_say, cancel = m_cancel,
                                         words = std::move(words)]() -> QCoro::Task<void> {
        if (previous.isValid())
            co_await previous;
        if (cancel.isCancelled())
            co_return;
        try {
            auto saying = say(words);
            co_await saying;
        } catch (...) {
            qCWarning(Log::session()).noquote()
                << QStringLiteral("A runner's words were not said: %1").arg(errorText(std::current_exception()));
        }
    });
}

QCoro::Task<void> SpeechChain::finished() const
{
    const SharedTask<void> last = m_last;
    if (last.isValid())
        co_await last;
}

} // namespace velkin
