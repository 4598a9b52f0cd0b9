#include "Core/VoiceTurn/ReplyActions.h"

namespace velkin {

namespace {

template<typename T>
std::optional<T> when(bool allowed, std::optional<T> value)
{
    return allowed ? std::move(value) : std::nullopt;
}

} // namespace

ReplyActions ReplyActions::from(const QList<ResponseTag>& tags, const ReplyFacts& facts)
{
    const auto target = ResponseTags::wozzleTarget(tags);
    const bool mayStartWork = !facts.isHold && !target;

    ReplyActions actions;
    actions.handOff = when(!facts.isHold && facts.agentsAvailable, target);
    actions.newWozzles = when(!facts.isHold && facts.agentsAvailable && !target, ResponseTags::wozzlesAsks(tags));
    actions.appsGoal = when(mayStartWork && facts.appsReady, ResponseTags::appsGoal(tags));
    actions.actGoal = when(mayStartWork && facts.canAct, ResponseTags::actGoal(tags));
    actions.setting = when(!target && facts.canShowSetting, ResponseTags::setting(tags));
    actions.mayPlanWalkthrough = !actions.setting;
    actions.music = when(mayStartWork && facts.hasMusic, ResponseTags::spotifyRequest(tags));
    return actions;
}

} // namespace velkin
