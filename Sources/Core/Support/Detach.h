#pragma once

#include "Core/Support/AsyncOperation.h"
#include "Core/Support/Log.h"

#include <QObject>
#include <QPointer>

namespace velkin {

namespace detail {

void logDetachedFailure(const QLoggingCategory& category, const char* owner, bool ownerAlive,
                        std::exception_ptr error);

template<typename Operation>
QCoro::Task<void> runDetached(Operation operation, QPointer<QObject> context, const char* owner,
                              const QLoggingCategory* category)
{
    const auto outcome = co_await captureOutcome(std::move(operation));
    if (outcome.isError())
        logDetachedFailure(*category, owner, !context.isNull(), outcome.error());
}

} // namespace detail

// The one way to start an asynchronous operation without awaiting it, for
// top-level entry points only (slots, timers, QML intents): every
// fire-and-forget start is greppable, and no exception is lost or crosses a
// Qt signal or slot boundary. The operation (a task, or better a callable
// returning one, whose captures then live until it ends) runs to its end;
// its result is dropped and an exception is logged with `context`'s class,
// noting when the object is already gone.
//
// `context` is held through a QPointer only: the operation itself still
// re-checks its object after every co_await, since nothing here can stop it:
//
//     QCoro::Task<void> Speaker::speak(QString text)
//     {
//         QPointer guard{this};
//         const auto generation = m_generation;
//         auto audio = co_await m_synthesis->synthesize(text);
//         if (!guard || generation != m_generation)
//             co_return; // cancelled or replaced meanwhile: change nothing
//         play(audio);
//     }
//
//     void Speaker::onSentence(const QString& text) { detach(speak(text), this); }
template<typename Operation>
void detach(Operation operation, QObject* context, const QLoggingCategory& category = Log::general())
{
    const char* owner = context ? context->metaObject()->className() : "no object";
    detail::runDetached(std::move(operation), QPointer<QObject>(context), owner, &category);
}

} // namespace velkin
