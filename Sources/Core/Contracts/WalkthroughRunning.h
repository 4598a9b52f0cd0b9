#pragma once

#include "Core/Coordinates/DisplayCapture.h"
#include "Core/Support/CancelToken.h"
#include "Core/Walkthrough/PausedWalkthrough.h"
#include "Core/Walkthrough/WalkthroughPlan.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// Where a guided walkthrough begins.
struct WalkthroughStart {
    // A new plan, at its first step.
    struct Planned {
        WalkthroughPlan plan;
        QString goal;
        QList<DisplayCapture> initialCaptures;
        QString turnID;
        // Instructions done under an earlier plan of the same walkthrough.
        QStringList earlierDone;
        QDateTime plannedAt;
        bool operator==(const Planned&) const = default;
    };
    // A paused walkthrough, at the step it stopped at.
    struct Resumed {
        PausedWalkthrough paused;
        QList<DisplayCapture> initialCaptures;
        // Given when the resume opens a new turn for its requests.
        std::optional<QDateTime> newTurnAt;
        bool operator==(const Resumed&) const = default;
    };

    std::variant<Planned, Resumed> value;

    bool operator==(const WalkthroughStart&) const = default;
};

// How a walkthrough talks and reports its progress.
struct WalkthroughCallbacks {
    // Says an instruction; ends when it has been heard (or shown).
    std::function<QCoro::Task<void>(QString)> speak;
    // The number of the step on screen now.
    std::function<void(int)> onStepChanged;
};

struct WalkthroughOutcome {
    enum class Kind { Finished, Cancelled, HandedOver, Abandoned };

    Kind kind = Kind::Finished;
    // Why it was abandoned.
    QString reason;

    bool operator==(const WalkthroughOutcome&) const = default;

    // "finished", "cancelled", "handed over", or "abandoned: " and the reason.
    QString toString() const;
};

// One guided walkthrough, made for one run. Main thread.
class WalkthroughRunning {
public:
    virtual ~WalkthroughRunning() = default;

    // Presents the steps until the walkthrough ends; stops at its next check
    // once `cancel` is cancelled.
    virtual QCoro::Task<WalkthroughOutcome> run(CancelToken cancel) = 0;

    // The snapshot to resume from later; nothing when no step is left.
    virtual std::optional<PausedWalkthrough> paused(const QDateTime& at, const std::optional<QUuid>& chatID) const = 0;
};

} // namespace velkin
