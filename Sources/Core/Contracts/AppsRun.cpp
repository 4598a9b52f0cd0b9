#include "Core/Contracts/AppsRun.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Outcome = AppsRunResult::Outcome;

constexpr EnumText<Outcome, 5> outcomeText({ {
    { Outcome::Finished, u"finished" },
    { Outcome::Stuck, u"stuck" },
    { Outcome::Capped, u"capped" },
    { Outcome::Approving, u"approving" },
    { Outcome::Cancelled, u"cancelled" },
} });

} // namespace

QString AppsRunResult::toString(Outcome outcome)
{
    return outcomeText.toString(outcome);
}

} // namespace velkin
