#include "Core/Walkthrough/WalkthroughPlanBuilder.h"

#include <algorithm>

namespace velkin {

std::optional<WalkthroughPlan> WalkthroughPlanBuilder::plan(const ResponseParseResult& reply)
{
    QList<WalkthroughStep> steps;
    for (const auto& tag : ResponseTags::steps(reply.tags))
        steps.append({ tag.number, tag.target, tag.label, tag.instruction, tag.screenIndex });
    if (steps.isEmpty())
        return std::nullopt;
    std::stable_sort(steps.begin(), steps.end(),
        [](const WalkthroughStep& left, const WalkthroughStep& right) { return left.number < right.number; });
    steps = steps.first(std::min(steps.size(), WalkthroughPlan::maximumSteps));
    for (qsizetype index = 0; index < steps.size(); ++index)
        steps[index].number = int(index) + 1;
    return WalkthroughPlan { reply.spokenText, steps };
}

} // namespace velkin
