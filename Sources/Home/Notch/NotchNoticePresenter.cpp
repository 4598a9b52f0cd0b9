/*
 * Feeds a notice card from a NotchState. Phase and size are read from the state passed in, while
 * the text getters read the copy that refreshContent stores.
 */
#include "Home/Notch/NotchNoticePresenter.h"

#include "Home/NotchState.h"

namespace velkin {

NotchNoticePresenter::NotchNoticePresenter(QObject* parent)
    : NotchCardPresenter(parent)
{
}

// Size and content both come through this virtual, so an override changes both; phase and followed
// need their own overrides.
const std::optional<NotchNotice>& NotchNoticePresenter::shownNotice(const NotchState& state) const
{
    return state.notice();
}

NotchPhase NotchNoticePresenter::phase(const NotchState& state) const
{
    return state.noticePhase();
}

QSizeF NotchNoticePresenter::fullSize(const NotchState& state, const NotchViewGeometry& geometry) const
{
    const std::optional<NotchNotice>& notice = shownNotice(state);
    const bool hasButton = notice && notice->button;
    return hasButton ? geometry.noticeSizeWithButton : geometry.noticeSize;
}

QList<NotchStateLink::Signal> NotchNoticePresenter::followed() const
{
    return { &NotchState::noticeChanged, &NotchState::noticePhaseChanged };
}

void NotchNoticePresenter::refreshContent(const NotchState& state)
{
    // An equal notice emits nothing.
    if (shownNotice(state) == m_notice)
        return;
    m_notice = shownNotice(state);
    Q_EMIT contentChanged();
}

} // namespace velkin
