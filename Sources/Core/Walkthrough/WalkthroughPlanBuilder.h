#pragma once

#include "Core/Conversation/ResponseTag.h"
#include "Core/Walkthrough/WalkthroughPlan.h"

#include <optional>

namespace velkin::WalkthroughPlanBuilder {

// The step tags of the reply sorted by their numbers (equal numbers keep
// their reply order), cut to the first `WalkthroughPlan::maximumSteps` and
// renumbered 1, 2, 3 ...; nothing when the reply has no step tag.
std::optional<WalkthroughPlan> plan(const ResponseParseResult& reply);

} // namespace velkin::WalkthroughPlanBuilder
