#pragma once

#include "Core/Walkthrough/WalkthroughStep.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velkin {

// A guided walkthrough that stopped before its end and may still be resumed.
// It lives in memory only.
struct PausedWalkthrough {
    // Seconds after the pause during which it may be resumed.
    static constexpr qint64 lifetime = 900;
    // Seconds after the turn began during which a resume follows that turn up.
    static constexpr qint64 followUpWindow = 840;

    // `stepIndex` is clamped into 0 ... the number of steps; an absent
    // `plannedAt` is the pause time.
    PausedWalkthrough(QString goal, QList<WalkthroughStep> steps, int stepIndex, QStringList earlierDone,
        QString turnID, std::optional<QUuid> chatID, QDateTime pausedAt,
        std::optional<QDateTime> plannedAt = std::nullopt);

    // What the user wants done, in their words.
    QString goal;
    QList<WalkthroughStep> steps;
    // The step to do next.
    int stepIndex = 0;
    // Finished under an earlier plan of the same walkthrough.
    QStringList earlierDone;
    QString turnID;
    std::optional<QUuid> chatID;
    QDateTime pausedAt;
    // When its turn began: the plan, or a resume that opened a new turn.
    QDateTime plannedAt;

    bool operator==(const PausedWalkthrough&) const = default;

    // `earlierDone`, then the instructions of the steps before `stepIndex`.
    QStringList doneInstructions() const;
    // The instructions from `stepIndex` on.
    QStringList remainingInstructions() const;

    // 840 s or more after `plannedAt`: a resume opens a new turn.
    bool needsNewTurn(const QDateTime& now) const;
    // Less than 900 s after `pausedAt`.
    bool isLive(const QDateTime& now) const;
};

} // namespace velkin
