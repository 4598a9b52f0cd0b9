#pragma once

#include "Core/Act/ActHistory.h"
#include "Core/Act/ActTarget.h"
#include "Core/Contracts/RunnerCallbacks.h"
#include "Core/Coordinates/DisplayCapture.h"
#include "Core/Support/CancelToken.h"

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// One run of the acting loop: the app operated on screen for a goal, one
// action per model reply.
struct ActRun {
    QString goal;
    // The app to act in; the loop picks one when absent.
    std::optional<ActTarget> target;
    // The screenshots the turn's reply was made from.
    QList<DisplayCapture> displays;
    // The turn whose model requests the loop's requests follow up.
    QString turnID;
    RunnerCallbacks callbacks;
    // Cancelled with the turn; the loop stops at its next check.
    CancelToken cancel;
};

struct ActRunResult {
    enum class Outcome {
        Finished,
        Stuck,
        // Stopped to ask the user to confirm; the driver keeps the task for
        // the next turn.
        Confirming,
        Capped,
        Cancelled,
    };

    Outcome outcome = Outcome::Finished;
    ActHistory history;
    // The line the loop ended with.
    std::optional<QString> ending;

    bool operator==(const ActRunResult&) const = default;

    // "finished", "stuck", "confirming", "capped", "cancelled".
    static QString toString(Outcome outcome);
};

} // namespace velkin
