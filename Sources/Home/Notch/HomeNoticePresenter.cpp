/*
 * Points the notice card at home's own notice: content, phase and the signal that calls for a
 * fresh read all come from the home side of NotchState.
 */
#include "Home/Notch/HomeNoticePresenter.h"

#include "Home/NotchState.h"

namespace velkin {

HomeNoticePresenter::HomeNoticePresenter(QObject* parent)
    : NotchNoticePresenter(parent)
{
}

const std::optional<NotchNotice>& HomeNoticePresenter::shownNotice(const NotchState& state) const
{
    return state.homeNotice();
}

NotchPhase HomeNoticePresenter::phase(const NotchState& state) const
{
    return state.homeNoticePhase();
}

QList<NotchStateLink::Signal> HomeNoticePresenter::followed() const
{
    return { &NotchState::homeNoticeChanged };
}

} // namespace velkin
