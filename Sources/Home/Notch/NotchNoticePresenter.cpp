#include "Home/Notch/NotchNoticePresenter.h"

#include "Home/NotchState.h"

namespace velkin {

NotchNoticePresenter::NotchNoticePresenter(QObject* parent)
    : NotchCardPresenter(parent)
{
}

NotchPhase NotchNoticePresenter::phase(const NotchState& state) const
{
    return state.noticePhase();
}

QSizeF NotchNoticePresenter::fullSize(const NotchState& state, const NotchViewGeometry& geometry) const
{
    const bool hasButton = state.notice() && state.notice()->button;
    return hasButton ? geometry.noticeSizeWithButton : geometry.noticeSize;
}

QList<NotchStateLink::Signal> NotchNoticePresenter::followed() const
{
    return { &NotchState::noticeChanged, &NotchState::noticePhaseChanged };
}

void NotchNoticePresenter::refreshContent(const NotchState& state)
{
    if (state.notice() == m_notice)
        return;
    m_notice = state.notice();
    Q_EMIT contentChanged();
}

} // namespace velkin
