#include "Core/Contracts/AppsRun.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using AppsOutcome = AppsRunResult::Outcome;

constexpr EnumText<AppsOutcome, 5> appsOutcomeText({ {
    { AppsOutcome::Finished, u"finished" },
    { AppsOutcome::Stuck, u"stuck" },
    { AppsOutcome::Capped, u"capped" },
    { AppsOutcome::Approving, u"approving" },
    { AppsOutcome::Cancelled, u"cancelled" },
} });

} // namespace

QString AppsRunResult::toString(Outcome outcome)
{
    return appsOutcomeText.toString(outcome);
}

} // namespace velkin
