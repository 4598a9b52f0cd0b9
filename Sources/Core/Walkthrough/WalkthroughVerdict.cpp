#include "Core/Walkthrough/WalkthroughVerdict.h"

#include "Core/Conversation/ResponseTagParser.h"

#include <algorithm>

namespace velkin {

WalkthroughVerdict WalkthroughVerdict::read(const QString& reply)
{
    const ResponseParseResult parsed = ResponseTagParser::parse(reply);
    WalkthroughVerdict verdict;
    verdict.done = ResponseTags::verifyDone(parsed.tags).value_or(false);
    verdict.manual = ResponseTags::isManualHandover(parsed.tags);
    for (const auto& step : ResponseTags::steps(parsed.tags))
        verdict.freshSteps.append({ step.number, step.target, step.label, step.instruction, step.screenIndex });
    if (!parsed.spokenText.isEmpty())
        verdict.sentence = parsed.spokenText;
    return verdict;
}

void WalkthroughVerdict::applyTo(QList<WalkthroughStep>& steps) const
{
    for (const WalkthroughStep& fresh : freshSteps) {
        const auto stored = std::find_if(steps.begin(), steps.end(),
            [&fresh](const WalkthroughStep& step) { return step.number == fresh.number; });
        if (stored == steps.end())
            continue;
        stored->target = fresh.target;
        stored->screenIndex = fresh.screenIndex;
        if (fresh.label)
            stored->label = fresh.label;
    }
}

} // namespace velkin
