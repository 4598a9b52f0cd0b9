#pragma once

#include "Core/Contracts/RunnerCallbacks.h"
#include "Core/Integrations/AppsHistory.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Integrations/PendingAppApproval.h"
#include "Core/Support/CancelToken.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// Where a connected-apps run begins.
struct AppsRunStart {
    // A new goal.
    struct Fresh {
        bool operator==(const Fresh&) const = default;
    };
    // The user said yes to the waiting action, which runs first.
    struct Approved {
        PendingAppApproval pending;
        bool operator==(const Approved&) const = default;
    };
    // The user asked for a change to the waiting action, in these words.
    struct Changed {
        PendingAppApproval pending;
        QString words;
        bool operator==(const Changed&) const = default;
    };

    std::variant<Fresh, Approved, Changed> value;

    bool operator==(const AppsRunStart&) const = default;
};

// One run of the connected-apps loop: actions found and run in the user's
// connected apps for a goal.
struct AppsRun {
    QString goal;
    // The turn whose model requests the loop's requests follow up.
    QString turnID;
    AppsRunStart start;
    ConnectedApps apps;
    RunnerCallbacks callbacks;
    // Whether a goal the loop cannot finish may go to a background agent.
    bool canHandOver = false;
    // Called when a write needs the user's yes; the loop then ends.
    std::function<void(PendingAppApproval)> onApproval;
    // Cancelled with the turn; the loop stops at its next check.
    CancelToken cancel;
};

struct AppsRunResult {
    enum class Outcome {
        Finished,
        Stuck,
        Capped,
        // Ended waiting for the user's yes to `pending`.
        Approving,
        Cancelled,
    };

    Outcome outcome = Outcome::Finished;
    AppsHistory history;
    std::optional<QString> ending;
    std::optional<PendingAppApproval> pending;

    bool operator==(const AppsRunResult&) const = default;

    // "finished", "stuck", "capped", "approving", "cancelled".
    static QString toString(Outcome outcome);
};

} // namespace velkin
