#include "Home/Chat/SidebarSlidePresenter.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/Motion/Keyframes.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

SidebarSlidePresenter::SidebarSlidePresenter(QObject* parent)
    : FramePresenter(parent)
{
}

NotchState* SidebarSlidePresenter::state() const
{
    return m_state;
}

void SidebarSlidePresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::sidePanelShownChanged, &NotchState::reduceMotionChanged,
                &NotchState::drawsStaticallyChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void SidebarSlidePresenter::refresh()
{
    Slide slide;
    if (m_state) {
        const auto turned = m_state->sidePanelShownChangedAt();
        const bool moves = turned && !m_state->reduceMotion() && !m_state->drawsStatically();
        double progress = 1;
        if (moves && now().isValid())
            progress = std::clamp(turned->msecsTo(now()) / 1000.0 / HomeTiming::sidebarSlide, 0.0, 1.0);
        const double eased = Eases::apply(Ease::EaseOut, progress);
        const bool hidden = m_state->sidePanelURL().has_value();
        const double out = hidden ? eased : 1 - eased;
        slide.opacity = 1 - out;
        slide.shift = out * HomeLayout::sidebarWidth;
        slide.shows = slide.opacity > 0;
        if (moves)
            slide.animationEnd = turned->addMSecs(qRound64(HomeTiming::sidebarSlide * 1000));
    }
    publish(m_slide, slide);
}

} // namespace velkin
