/*
 * Works out how much of a card is revealed at a given moment as it grows out of the notch or
 * shrinks back. A changed state, geometry or motion setting leads to refresh(), which asks the
 * subclass for phase and full size, picks the matching curve and publishes the result as one
 * Reveal. The subclass's content follows last.
 */
#include "Home/Notch/NotchCardPresenter.h"

#include "Core/HomeLayout/HomeRevealCurve.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

NotchCardPresenter::NotchCardPresenter(QObject* parent)
    : FramePresenter(parent)
{
}

NotchState* NotchCardPresenter::state() const
{
    return m_state;
}

void NotchCardPresenter::setState(NotchState* state)
{
    // followed() is virtual, so it is asked for here and not in the constructor, where a
    // subclass's override would not be in effect yet.
    if (!NotchStateLink::follow(*this, m_state, state, followed(), [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void NotchCardPresenter::setGeometry(const NotchViewGeometry& geometry)
{
    if (m_geometry == geometry)
        return;
    m_geometry = geometry;
    Q_EMIT geometryChanged();
    refresh();
}

void NotchCardPresenter::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
    refresh();
}

double NotchCardPresenter::maskRadius() const
{
    // Capped at half the revealed height, so a card showing 20 points gets a radius of at most 10.
    return std::min(m_reveal.revealedSize.height() / 2, NotchNoticeLayout::cornerRadius);
}

void NotchCardPresenter::refresh()
{
    if (!m_state)
        return;
    const NotchPhase shown = phase(*m_state);
    const QSizeF full = fullSize(*m_state, m_geometry);
    const QSizeF neck = m_geometry.neckSize;
    const QDateTime since = shown.since().value_or(QDateTime());
    // A phase without a start time, or an unset `now`, counts as 0 seconds into the motion.
    const double elapsed = since.isValid() && now().isValid() ? since.msecsTo(now()) / 1000.0 : 0;

    QSizeF revealed = neck;
    // A closed card keeps these values: the neck's size and no end time, since nothing moves.
    QDateTime until;
    switch (shown.kind()) {
    case NotchPhase::Kind::Open:
        revealed = HomeRevealCurve::openingSize(elapsed, neck, full, m_reduceMotion);
        until = since.addMSecs(qint64(HomeTiming::open * 1000));
        break;
    case NotchPhase::Kind::Closing:
        revealed = HomeRevealCurve::closingSize(elapsed, neck, full, m_reduceMotion);
        until = since.addMSecs(qint64(HomeTiming::close * 1000));
        break;
    case NotchPhase::Kind::Closed:
        break;
    }
    publish(m_reveal, Reveal { full, revealed, shown.isClosing(), until });
    refreshContent(*m_state);
}

} // namespace velkin
