/*
 * Turns the moment the side panel last turned into one frame of the sidebar's slide. setState ties
 * the presenter to the state's signals, each of which runs refresh, and refresh builds a whole new
 * Slide from the state and the current time and publishes it.
 */
#include "Home/Chat/SidebarSlidePresenter.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Home/NotchState.h"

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
        const auto change = m_state->easedChange(m_state->sidePanelShownChangedAt(), HomeTiming::sidebarSlide, now());
        const bool hidden = m_state->sidePanelURL().has_value();
        // `out` runs from 0 in place to 1 fully gone: at progress 0.25 it is 0.25 while a panel
        // opens and 0.75 while it closes.
        const double out = hidden ? change.progress : 1 - change.progress;
        slide.opacity = 1 - out;
        slide.shift = out * HomeLayout::sidebarWidth;
        slide.shows = slide.opacity > 0;
        slide.animationEnd = change.end;
    }
    publish(m_slide, slide);
}

} // namespace velkin
