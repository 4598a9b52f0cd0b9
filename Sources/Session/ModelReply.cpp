/*
 * Gathers a streamed model reply into one string under a time limit and turns failures into values
 * a caller can branch on. The collecting coroutine races a reader against a timer and throws on a
 * timeout; the step around it catches that and other errors and returns a stuck reason instead.
 * The outermost wrapper discards whatever arrives once the run is cancelled.
 */
#include "Session/ModelReply.h"

#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Race.h"
#include "Core/VoiceTurn/RunnerCopy.h"
#include "Session/LinkedWake.h"

namespace velkin {

ModelReplyTimeout::ModelReplyTimeout() : Error(QStringLiteral("The model didn't answer in time.")) { }

QCoro::Task<QString> ModelReply::collect(std::shared_ptr<LanguageModelProvider> provider,
    LanguageModelRequest request, Sleeper& sleeper, std::chrono::milliseconds limit, CancelToken cancel)
{
    // Lives in this coroutine's frame until the race is over; its destructor then cancels the
    // token both sides hold, which tells the loser to stop.
    const LinkedWake wake(cancel);
    // The side that loses stops at its next chance: the reader drops the
    // stream (which ends the transfer) at its next piece.
    auto reader = [provider = std::move(provider), request = std::move(request),
                      stop = wake.token()]() -> QCoro::Task<QString> {
        QString text;
        auto stream = provider->streamResponse(request);
        auto piece = co_await stream.begin();
        while (piece != stream.end()) {
            // The empty string here also results from a cancelled run, so callers must check their
            // own token to tell it from an empty reply.
            if (stop.isCancelled())
                co_return QString();
            text += *piece;
            co_await ++piece;
        }
        co_return text;
    };
    auto timer = [&sleeper, limit, stop = wake.token()]() -> QCoro::Task<QString> {
        co_await sleeper.sleep(limit, stop);
        // A cancelled sleep ends here too; without this check it would be taken for a timeout.
        if (stop.isCancelled())
            co_return QString();
        throw ModelReplyTimeout();
    };
    auto race = Race::first(std::move(reader), std::move(timer));
    co_return co_await race;
}

QCoro::Task<ModelReply::StepReply> ModelReply::step(std::shared_ptr<LanguageModelProvider> provider,
    LanguageModelRequest request, Sleeper& sleeper, std::chrono::milliseconds limit, CancelToken cancel, QString loop)
{
    try {
        auto collecting = collect(std::move(provider), std::move(request), sleeper, limit, cancel);
        QString text = co_await collecting;
        co_return StepReply { std::move(text), std::nullopt };
    } catch (const ModelReplyTimeout&) {
        // The timeout and the run's cancel can coincide; the cancel wins, so no reason is reported
        // for a run that is over.
        co_return StepReply { QString(), cancel.isCancelled() ? std::nullopt : std::optional(RunnerCopy::slowReason) };
    } catch (...) {
        if (cancel.isCancelled())
            co_return StepReply {};
        qCCritical(Log::session()).noquote()
            << QStringLiteral("%1: the model failed: %2").arg(loop, errorText(std::current_exception()));
        co_return StepReply { QString(), RunnerCopy::failedReason };
    }
}

QCoro::Task<ModelReply::StepAnswer> ModelReply::askUnlessCancelled(CancelToken cancel,
    std::function<QCoro::Task<StepReply>()> asking)
{
    // Checked before and after the await: first to avoid asking at all, then to drop a reply that
    // came too late.
    if (cancel.isCancelled())
        co_return StepAnswer {};
    auto replying = asking();
    const StepReply reply = co_await replying;
    if (cancel.isCancelled())
        co_return StepAnswer {};
    if (reply.stuckReason)
        co_return StepAnswer { std::nullopt, reply.stuckReason };
    co_return StepAnswer { reply.text, std::nullopt };
}

} // namespace velkin
