/*
 * Keeps order without a list: each line is a task that first awaits the task before it, and only
 * the newest is held here.
 */
#include "Session/SpeechChain.h"

#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

namespace velkin {

SpeechChain::SpeechChain(RunnerCallbacks callbacks, CancelToken cancel)
    : m_callbacks(std::move(callbacks))
    , m_cancel(std::move(cancel))
{
}

void SpeechChain::queue(QString words)
{
    // Each line waits for the one before; none fails, so a failed line
    // cannot stop the chain.
    m_last = SharedTask<void>::start([previous = m_last, say = m_callbacks.say, cancel = m_cancel,
                                         words = std::move(words)]() -> QCoro::Task<void> {
        if (previous.isValid())
            co_await previous;
        // Checked after the wait, so a cancel during an earlier line still drops this one.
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

QCoro::Task<void> SpeechChain::end(QString line)
{
    // Later calls to queue() replace m_last, so this waits only for lines queued before it.
    const SharedTask<void> last = m_last;
    if (last.isValid())
        co_await last;
    // Unlike a queued line, this one is handed over without checking the token, and its failure
    // reaches the caller.
    auto saying = m_callbacks.say(std::move(line));
    co_await saying;
    auto heard = m_callbacks.waitForSpeech();
    co_await heard;
}

} // namespace velkin
