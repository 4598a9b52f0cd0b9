/*
 * Decides how a session proceeds, without doing any input or output itself. Chunks pass through
 * hold until requestFinish either releases the last one for the commit or ends the turn at once. A
 * failure before the finish is stored for requestFinish, while one during the wait ends it
 * immediately.
 */
#include "Providers/ElevenLabsTurn.h"

#include "Core/Support/Overloaded.h"

namespace velkin {

std::optional<QByteArray> ElevenLabsTurn::hold(QByteArray chunk)
{
    if (isDead)
        return std::nullopt;
    // The first chunk returns nothing, because none was held before it.
    return std::exchange(heldChunk, std::move(chunk));
}

ElevenLabsTurn::FinishPlan ElevenLabsTurn::requestFinish()
{
    if (isDead) {
        // The fallback covers a failure that came while a finish waited, which failure() returns
        // without storing.
        const auto failure = pendingFailure.value_or(
            ElevenLabsRealtime::Failure { QString(), QStringLiteral("the connection closed") });
        return std::visit([](auto end) -> FinishPlan { return end; }, ending(failure, accumulator.composedTranscript()));
    }
    if (heldChunk) {
        isAwaitingFinal = true;
        // The exchange empties heldChunk, so the committed chunk can't be sent a second time.
        return Commit { *std::exchange(heldChunk, std::nullopt) };
    }
    // No audio was ever sent: nothing to wait for.
    return Answer { accumulator.composedTranscript() };
}

ElevenLabsTurn::Outcome ElevenLabsTurn::received(const ElevenLabsRealtime::Message& message)
{
    return std::visit(Overloaded {
                          [this](const ElevenLabsRealtime::Partial& partial) -> Outcome {
                              accumulator.apply(DeepgramResult { partial.text });
                              return std::nullopt;
                          },
                          [this](const ElevenLabsRealtime::Committed& committed) -> Outcome {
                              accumulator.apply(DeepgramResult { committed.text, true, false });
                              // A committed text that arrives before the finish only adds to the
                              // transcript.
                              if (!isAwaitingFinal)
                                  return std::nullopt;
                              return Answer { accumulator.composedTranscript() };
                          },
                          [this](const ElevenLabsRealtime::Failure& reported) { return failure(reported); },
                          [](const ElevenLabsRealtime::Started&) -> Outcome { return std::nullopt; },
                      },
        message);
}

ElevenLabsTurn::Outcome ElevenLabsTurn::failed(const QString& description)
{
    return failure(ElevenLabsRealtime::Failure { QString(), QStringLiteral("connection failed: ") + description });
}

ElevenLabsTurn::Outcome ElevenLabsTurn::failure(ElevenLabsRealtime::Failure failure)
{
    isDead = true;
    if (isAwaitingFinal)
        return ending(failure, accumulator.composedTranscript());
    // The first failure is kept as the cause: a "quota_exceeded" is not replaced by the
    // "connection failed" that may follow it.
    if (!pendingFailure)
        pendingFailure = std::move(failure);
    return std::nullopt;
}

ElevenLabsTurn::Ending ElevenLabsTurn::ending(
    const ElevenLabsRealtime::Failure& failure, const QString& transcript)
{
    // Text gathered before the silent commit is still returned, so the answer need not be empty.
    if (failure.isNoSpeech())
        return Answer { transcript };
    return Refusal { failure.text };
}

} // namespace velkin
