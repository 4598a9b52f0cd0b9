/*
 * Turns the state's intro bar and the current time into a colour, a play-mark size and an end
 * time. A new state, its introBarChanged signal and a new time all lead to refresh(), which
 * recomputes the values and signals only those that differ.
 */
#include "Home/Notch/IntroBarPresenter.h"

#include "Core/Notch/IntroBarCurve.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/Colors.h"

namespace velkin {

IntroBarPresenter::IntroBarPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* IntroBarPresenter::state() const
{
    return m_state;
}

void IntroBarPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state, { &NotchState::introBarChanged }, [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void IntroBarPresenter::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

void IntroBarPresenter::refresh()
{
    const std::optional<IntroBar> bar = m_state ? m_state->introBar() : std::nullopt;
    const QColor color = bar ? Colors::fromHexOrBlue(bar->colorHex) : QColor();
    const QDateTime shownAt = bar ? bar->shownAt : QDateTime();
    // Ticks of the clock change neither value, so they leave the end time alone and skip
    // barChanged.
    if (color != m_color || shownAt != m_shownAt) {
        m_color = color;
        m_shownAt = shownAt;
        // The last frame is drawn just after the mark settles.
        m_settledAt = shownAt.isValid() ? shownAt.addMSecs(qint64(IntroBarCurve::settleSeconds * 1000) + 1) : QDateTime();
        Q_EMIT barChanged();
    }
    // Without a shown bar or a valid `now` the elapsed time is 0; 250 ms after showing it is 0.25.
    const double elapsed = shownAt.isValid() && m_now.isValid() ? shownAt.msecsTo(m_now) / 1000.0 : 0;
    const QSizeF size = bar ? IntroBarCurve::buddySize(elapsed) : QSizeF();
    if (size != m_buddySize) {
        m_buddySize = size;
        Q_EMIT buddySizeChanged();
    }
}

} // namespace velkin
