#include "Core/Contracts/AppsRun.h"

namespace velkin {

QString AppsRunResult::toString(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Finished:
        return QStringLiteral("finished");
    case Outcome::Stuck:
        return QStringLiteral("stuck");
    case Outcome::Capped:
        return QStringLiteral("capped");
    case Outcome::Approving:
        return QStringLiteral("approving");
    case Outcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace velkin
