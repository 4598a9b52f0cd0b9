#include "Core/Contracts/ActRun.h"

namespace velkin {

QString ActRunResult::toString(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Finished:
        return QStringLiteral("finished");
    case Outcome::Stuck:
        return QStringLiteral("stuck");
    case Outcome::Confirming:
        return QStringLiteral("confirming");
    case Outcome::Capped:
        return QStringLiteral("capped");
    case Outcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace velkin
