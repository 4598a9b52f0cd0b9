#include "Core/Contracts/ActRun.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Outcome = ActRunResult::Outcome;

constexpr EnumText<Outcome, 5> outcomeText({ {
    { Outcome::Finished, u"finished" },
    { Outcome::Stuck, u"stuck" },
    { Outcome::Confirming, u"confirming" },
    { Outcome::Capped, u"capped" },
    { Outcome::Cancelled, u"cancelled" },
} });

} // namespace

QString ActRunResult::toString(Outcome outcome)
{
    return outcomeText.toString(outcome);
}

} // namespace velkin
