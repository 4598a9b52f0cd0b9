#include "Core/Walkthrough/PausedWalkthrough.h"

#include <QtGlobal>

namespace velkin {

PausedWalkthrough::PausedWalkthrough(QString goal, QList<WalkthroughStep> steps, int stepIndex,
    QStringList earlierDone, QString turnID, std::optional<QUuid> chatID, QDateTime pausedAt,
    std::optional<QDateTime> plannedAt)
    : goal(std::move(goal))
    , steps(std::move(steps))
    , stepIndex(qBound(0, stepIndex, int(this->steps.size())))
    , earlierDone(std::move(earlierDone))
    , turnID(std::move(turnID))
    , chatID(chatID)
    , pausedAt(pausedAt)
    , plannedAt(plannedAt.value_or(pausedAt))
{
}

QStringList PausedWalkthrough::doneInstructions() const
{
    QStringList result = earlierDone;
    for (const auto& step : steps.first(qBound(0, stepIndex, int(steps.size()))))
        result.append(step.instruction);
    return result;
}

QStringList PausedWalkthrough::remainingInstructions() const
{
    QStringList result;
    for (const auto& step : steps.sliced(qBound(0, stepIndex, int(steps.size()))))
        result.append(step.instruction);
    return result;
}

bool PausedWalkthrough::needsNewTurn(const QDateTime& now) const
{
    return plannedAt.msecsTo(now) >= followUpWindow * 1000;
}

bool PausedWalkthrough::isLive(const QDateTime& now) const
{
    return pausedAt.msecsTo(now) < lifetime * 1000;
}

} // namespace velkin
