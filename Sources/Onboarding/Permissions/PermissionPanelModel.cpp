/*
 * Keeps the start times of the panel's motions and works out size, opacity and slide from the time
 * a caller passes in, so the same state and time give the same picture. The setters record what
 * changed and emit `changed()`; the const readers subtract a start time from `now` and hand the
 * seconds to PanelCurves. A `reset` clears what an earlier page change, grow or close left behind.
 * Presses travel the other way, through the callback kept in `m_send`.
 */
#include "Onboarding/Permissions/PermissionPanelModel.h"

#include "Core/Permissions/PermissionTiming.h"

namespace velkin {

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to) { return from.msecsTo(to) / 1000.0; }

// Fractions of a millisecond are cut off: 0.0125 seconds adds 12 ms.
QDateTime later(const QDateTime& at, double seconds) { return at.addMSecs(qint64(seconds * 1000)); }

// Margins past each motion's end, so the last frame is drawn settled.
constexpr double growEnd = PermissionTiming::grow + 0.05;
constexpr double pushEnd = PermissionTiming::push + 0.05;
constexpr double closeEnd = PermissionTiming::closeHold + PermissionTiming::closeShrink + 0.05;

} // namespace

PermissionPanelModel::PermissionPanelModel(QObject* parent) : QObject(parent) { }

void PermissionPanelModel::reset(
    const PermissionPage& page, std::optional<QSizeF> growFrom, bool reduceMotion, const QDateTime& now)
{
    m_page = page;
    m_outgoingPage.reset();
    m_transition = PanelTransition::InPlace;
    m_pageChangedAt = now;
    m_isLeavingIntro = false;
    m_reduceMotion = reduceMotion;
    // With reduced motion no start is recorded, so `shape()` gives the full panel and
    // `contentOpacity()` gives 1 from the first frame.
    m_growStartedAt = growFrom && !reduceMotion ? std::optional(now) : std::nullopt;
    m_growStartSize = growFrom.value_or(PanelCurves::panelSize);
    m_closeStartedAt.reset();
    Q_EMIT changed();
}

void PermissionPanelModel::show(const PermissionPage& page, PanelTransition transition, const QDateTime& now)
{
    // Taken before `m_page` is overwritten below, since this copy is the page that slides out. An
    // in-place change drops it, which also ends a push still running.
    m_outgoingPage = transition == PanelTransition::Push ? std::optional(m_page) : std::nullopt;
    m_transition = transition;
    m_page = page;
    m_pageChangedAt = now;
    m_isLeavingIntro = false;
    Q_EMIT changed();
}

void PermissionPanelModel::setLeavingIntro(bool leaving)
{
    if (leaving == m_isLeavingIntro)
        return;
    m_isLeavingIntro = leaving;
    Q_EMIT changed();
}

void PermissionPanelModel::setCloseStartedAt(const QDateTime& at)
{
    if (m_closeStartedAt == at)
        return;
    m_closeStartedAt = at;
    Q_EMIT changed();
}

void PermissionPanelModel::handle(PanelAction action) const
{
    if (m_send)
        m_send(action);
}

PanelShape PermissionPanelModel::shape(const QDateTime& now) const
{
    if (m_closeStartedAt) {
        // Negative while the hold lasts, which keeps the panel at full size; the shrink counts
        // from zero once the hold is over. A close is looked at before a grow, so it wins when
        // both have a start.
        const double t = secondsBetween(*m_closeStartedAt, now) - PermissionTiming::closeHold;
        if (t < 0 && !m_reduceMotion)
            return { PanelCurves::panelSize, 1 };
        const ShrinkFrame frame = PanelCurves::shrink(t, m_reduceMotion);
        return { QSizeF(frame.width, frame.height), frame.opacity };
    }
    if (m_growStartedAt)
        return { PanelCurves::growSize(secondsBetween(*m_growStartedAt, now), m_growStartSize, false), 1 };
    return { PanelCurves::panelSize, 1 };
}

double PermissionPanelModel::contentOpacity(const QDateTime& now) const
{
    if (!m_growStartedAt)
        return 1;
    return PanelCurves::growContentOpacity(secondsBetween(*m_growStartedAt, now), false);
}

std::optional<PushFrame> PermissionPanelModel::push(const QDateTime& now) const
{
    if (m_transition != PanelTransition::Push || !m_outgoingPage || !m_pageChangedAt || m_reduceMotion)
        return std::nullopt;
    const double elapsed = secondsBetween(*m_pageChangedAt, now);
    if (elapsed >= PermissionTiming::push)
        return std::nullopt;
    return PanelCurves::push(elapsed);
}

QDateTime PermissionPanelModel::animationEnd() const
{
    // The epoch stands for no motion at all: it lies before any present time, so each real end
    // replaces it through `std::max`.
    QDateTime end = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    const auto consider = [&end](const QDateTime& candidate) { end = std::max(end, candidate); };
    if (m_growStartedAt && !m_reduceMotion)
        consider(later(*m_growStartedAt, growEnd));
    if (m_outgoingPage && m_pageChangedAt)
        consider(later(*m_pageChangedAt, pushEnd));
    if (m_closeStartedAt)
        consider(later(*m_closeStartedAt, closeEnd));
    return end;
}

} // namespace velkin
