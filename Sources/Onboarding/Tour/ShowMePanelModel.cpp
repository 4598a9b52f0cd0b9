/*
 * Keeps the two times from which the "Show me" panel's shape follows: the start of its grow and
 * the start of its close. shape works out size and opacity for a given time without changing
 * anything, and animationEnd tells how long frames are needed.
 */
#include "Onboarding/Tour/ShowMePanelModel.h"

#include "Core/Tour/ShowMeCurve.h"
#include "Core/Tour/TourTiming.h"
#include "Core/Support/Clock.h"

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

// A little past each motion's end, so its last frame is drawn.
constexpr double settle = 0.05;

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    // Cast before dividing, since whole numbers would lose the fraction: 250 ms gives 0.25, not 0.
    // Negative when `to` comes first.
    return double(from.msecsTo(to)) / 1000;
}

} // namespace

ShowMePanelModel::ShowMePanelModel(QObject* parent) : QObject(parent) { }

void ShowMePanelModel::reset(const QDateTime& now, bool reduceMotion)
{
    m_reduceMotion = reduceMotion;
    m_shownAt = reduceMotion ? std::nullopt : std::optional(now);
    m_closeStartedAt.reset();
    Q_EMIT changed();
}

void ShowMePanelModel::setShownAt(const std::optional<QDateTime>& at)
{
    if (at == m_shownAt)
        return;
    m_shownAt = at;
    Q_EMIT changed();
}

void ShowMePanelModel::setCloseStartedAt(const std::optional<QDateTime>& at)
{
    if (at == m_closeStartedAt)
        return;
    m_closeStartedAt = at;
    Q_EMIT changed();
}

void ShowMePanelModel::showMe() const
{
    if (m_send)
        m_send();
}

PanelShape ShowMePanelModel::shape(const QDateTime& now) const
{
    // The close wins over a grow still under way. Were the hold 0.2 s, a frame 0.15 s after the
    // click would get t = -0.05 and the whole panel, and one at 0.3 s would be 0.1 s into the
    // shrink.
    if (m_closeStartedAt) {
        const double t = secondsBetween(*m_closeStartedAt, now) - TourTiming::showMeHold;
        if (t < 0 && !m_reduceMotion)
            return { ShowMeCurve::panelSize, 1 };
        const ShrinkFrame shrink = ShowMeCurve::shrink(t, m_reduceMotion);
        return { { shrink.width, shrink.height }, shrink.opacity };
    }
    if (!m_shownAt)
        return { ShowMeCurve::panelSize, 1 };
    return { ShowMeCurve::growSize(secondsBetween(*m_shownAt, now), false), 1 };
}

QDateTime ShowMePanelModel::animationEnd() const
{
    // The epoch when neither motion has a start; with both, the later end counts.
    QDateTime end = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    if (m_shownAt)
        end = std::max(end, secondsAfter(*m_shownAt, TourTiming::showMeGrow + settle));
    if (m_closeStartedAt)
        end = std::max(end, secondsAfter(*m_closeStartedAt, TourTiming::showMeHold + TourTiming::showMeShrink + settle));
    return end;
}

} // namespace velkin
