#pragma once

#include "Providers/DeepgramTranscriptAccumulator.h"
#include "Providers/ElevenLabsRealtime.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace velkin {

// What one ElevenLabs session has learned, and what it does next. The newest
// chunk is always held back, so that the commit at the finish carries real
// audio. Only a service report that it heard no speech ends a failed session
// as a success; every other failure reaches the caller.
struct ElevenLabsTurn {
    // The finish is answered with this transcript.
    struct Answer {
        QString text;
        bool operator==(const Answer&) const = default;
    };
    // The finish fails; `text` says why ("auth_error: …", "connection failed: …").
    struct Refusal {
        QString text;
        bool operator==(const Refusal&) const = default;
    };
    // Send this chunk with the commit flag and wait for the committed text.
    struct Commit {
        QByteArray chunk;
        bool operator==(const Commit&) const = default;
    };
    using Ending = std::variant<Answer, Refusal>;
    using FinishPlan = std::variant<Answer, Refusal, Commit>;
    // What an event does to a waiting finish: nothing, or end it.
    using Outcome = std::optional<Ending>;

    DeepgramTranscriptAccumulator accumulator;
    // The newest chunk, not yet sent.
    std::optional<QByteArray> heldChunk;
    // The first failure seen while no finish waited.
    std::optional<ElevenLabsRealtime::Failure> pendingFailure;
    // The service reported a failure or the socket failed.
    bool isDead = false;
    // The last chunk went out with the commit flag; the finish waits.
    bool isAwaitingFinal = false;

    // Holds `chunk` back and gives the chunk held before it, to be sent
    // without the commit flag. A dead session keeps nothing.
    std::optional<QByteArray> hold(QByteArray chunk);

    FinishPlan requestFinish();
    Outcome received(const ElevenLabsRealtime::Message& message);
    // The socket or a send failed; `description` says how.
    Outcome failed(const QString& description);

private:
    Outcome failure(ElevenLabsRealtime::Failure failure);
    static Ending ending(const ElevenLabsRealtime::Failure& failure, const QString& transcript);
};

} // namespace velkin
