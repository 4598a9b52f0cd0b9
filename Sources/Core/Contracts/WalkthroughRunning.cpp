#include "Core/Contracts/WalkthroughRunning.h"

namespace velkin {

QString WalkthroughOutcome::toString() const
{
    switch (kind) {
    case Kind::Finished:
        return QStringLiteral("finished");
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    case Kind::HandedOver:
        return QStringLiteral("handed over");
    case Kind::Abandoned:
        return QStringLiteral("abandoned: ") + reason;
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace velkin
