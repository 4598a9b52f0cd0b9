/*
 * Reduces a NotchState to what one display's notch window draws, and computes its pops and rolls
 * from timestamps. refresh picks the element, badge, closing pill and colour and dates the
 * changes; setNow moves the frame time, against which the getters measure those dates. No
 * animation runs here: scales and opacities are worked out anew on each read. Dating needs a
 * clock; without one the dates stay invalid and changes show at once.
 */
#include "Home/Notch/NotchRootPresenter.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/Presence/WozzleNews.h"
#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"

#include <algorithm>

namespace velkin {

namespace {

// refresh casts NotchElement to Element by number, so both enums must list the same values in the
// same order. Comparing the last value catches one added to a single enum ahead of it.
static_assert(int(NotchRootPresenter::Element::Pill) == int(NotchElement::Pill));

std::optional<quint32> introBarDisplay(const NotchState& state)
{
    return state.introBar() ? std::optional(state.introBar()->displayID) : std::nullopt;
}

// How the quick peek and the badge pop in and out: the spring's response in
// seconds and the scale they grow from and shrink to; how long the badge's
// digits take to roll.
constexpr double peekResponse = 0.25;
constexpr double peekFromScale = 0.4;
constexpr double badgeResponse = 0.3;
constexpr double badgeFromScale = 0.3;
constexpr double rollSeconds = 0.2;

// An invalid start gives an invalid end, which stands for a motion that never ran.
QDateTime after(const QDateTime& since, double seconds)
{
    return since.isValid() ? since.addMSecs(qint64(seconds * 1000)) : QDateTime();
}

QDateTime settled(const QDateTime& since, double response)
{
    return after(since, response * Easing::springSettles);
}

} // namespace

NotchRootPresenter::NotchRootPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* NotchRootPresenter::state() const
{
    return m_state;
}

void NotchRootPresenter::setState(NotchState* state)
{
    // Signals from the state refresh with Pops, while the direct call below uses Shows, so a newly
    // set state appears without motion.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::isExpandedChanged, &NotchState::expandedDisplayIDChanged,
              &NotchState::homeClosingDisplayIDChanged, &NotchState::introBarChanged, &NotchState::textBoxChanged,
              &NotchState::textBoxDisplayIDChanged, &NotchState::helloPhaseChanged, &NotchState::helloDisplayIDChanged,
              &NotchState::noticePhaseChanged, &NotchState::noticeDisplayIDChanged, &NotchState::peekDisplayIDChanged,
              &NotchState::isDropTargetChanged, &NotchState::pillStyleChanged, &NotchState::isPillClosingChanged,
              &NotchState::pillChangedAtChanged, &NotchState::newsCountChanged, &NotchState::colorHexChanged },
            [this] { refresh(Entrance::Pops); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void NotchRootPresenter::setDisplayID(double displayID)
{
    if (m_displayID == displayID)
        return;
    m_displayID = displayID;
    Q_EMIT displayIDChanged();
    refresh();
}

FrameClock* NotchRootPresenter::clock() const
{
    return m_clock;
}

void NotchRootPresenter::setClock(FrameClock* clock)
{
    // A new clock dates later changes; dates already taken are kept.
    if (m_clock == clock)
        return;
    m_clock = clock;
    Q_EMIT clockChanged();
}

void NotchRootPresenter::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    // The first frame past the end still draws it.
    const bool wasMoving = m_now <= entranceEnds();
    m_now = now;
    Q_EMIT nowChanged();
    // Emits during a motion and once after it, so the view gets the resting values. With an end at
    // 250 ms, frames at 240 and 256 emit and one at 272 does not.
    if (wasMoving || m_now <= entranceEnds())
        Q_EMIT entranceChanged();
}

double NotchRootPresenter::peekShown() const
{
    if (m_element == Element::Peek)
        return progress(m_peekSince, peekResponse);
    // Leaving runs the same spring backwards, and once it has settled the value is exactly 0.
    return isPeekLeaving() ? 1 - progress(m_peekLeftAt, peekResponse) : 0;
}

double NotchRootPresenter::badgeShown() const
{
    if (m_showsBadge)
        return progress(m_badgeSince, badgeResponse);
    return isBadgeLeaving() ? 1 - progress(m_badgeLeftAt, badgeResponse) : 0;
}

double NotchRootPresenter::peekScale() const
{
    // Halfway in, the scale is 0.4 + 0.6 * 0.5 = 0.7.
    return peekFromScale + (1 - peekFromScale) * peekShown();
}

double NotchRootPresenter::peekOpacity() const
{
    return peekShown();
}

bool NotchRootPresenter::isPeekLeaving() const
{
    // A peek that returns while popping out stops counting as leaving at once, as the element is
    // checked first.
    return m_element != Element::Peek && isBefore(settled(m_peekLeftAt, peekResponse));
}

double NotchRootPresenter::badgeScale() const
{
    return badgeFromScale + (1 - badgeFromScale) * badgeShown();
}

double NotchRootPresenter::badgeOpacity() const
{
    return badgeShown();
}

bool NotchRootPresenter::isBadgeLeaving() const
{
    return !m_showsBadge && isBefore(settled(m_badgeLeftAt, badgeResponse));
}

double NotchRootPresenter::badgeRoll() const
{
    // Without a dated count change or a frame time, the new digits are shown at rest.
    if (!m_countChangedAt.isValid() || !m_now.isValid())
        return 1;
    return Easing::easeOutCubic(Easing::progress(double(m_countChangedAt.msecsTo(m_now)) / 1000, rollSeconds));
}

QDateTime NotchRootPresenter::entranceEnds() const
{
    // Qt orders invalid times before valid ones, so motions that never ran do not affect the
    // maximum. The result is invalid when none ran.
    return std::max({ settled(m_peekSince, peekResponse), settled(m_peekLeftAt, peekResponse),
        settled(m_badgeSince, badgeResponse), settled(m_badgeLeftAt, badgeResponse),
        after(m_countChangedAt, rollSeconds) });
}

bool NotchRootPresenter::isBefore(const QDateTime& end) const
{
    return end.isValid() && m_now.isValid() && m_now < end;
}

QDateTime NotchRootPresenter::stamp() const
{
    if (!m_clock)
        return {};
    // Ticked first, so that the date is read after this tick and not left from an earlier one.
    m_clock->tick();
    return m_clock->now();
}

double NotchRootPresenter::progress(const QDateTime& since, double response) const
{
    // A missing date counts as a finished motion, which shows the end state at once.
    if (!since.isValid() || !m_now.isValid())
        return 1;
    return Easing::spring(double(since.msecsTo(m_now)) / 1000, response);
}

QString NotchRootPresenter::badgeText() const
{
    return WozzleNews::badgeText(m_newsCount);
}

QString NotchRootPresenter::badgeLabel() const
{
    return WozzleNews::label(m_newsCount);
}

QString NotchRootPresenter::previousBadgeText() const
{
    return WozzleNews::badgeText(m_previousCount);
}

void NotchRootPresenter::refresh(Entrance entrance)
{
    if (!m_state)
        return;
    const NotchState& state = *m_state;
    const auto display = quint32(m_displayID);
    const NotchElementInputs inputs {
        .isExpanded = state.isExpanded(),
        .expandedDisplayID = state.expandedDisplayID(),
        .homeClosingDisplayID = state.homeClosingDisplayID(),
        .introBarDisplayID = introBarDisplay(state),
        .isTextBoxShown = !state.textBox().isClosed(),
        .textBoxDisplayID = state.textBoxDisplayID(),
        .isHelloShown = state.isHelloShown(),
        .helloDisplayID = state.helloDisplayID(),
        .isNoticeShown = state.isNoticeShown(),
        .noticeDisplayID = state.noticeDisplayID(),
        .peekDisplayID = state.peekDisplayID(),
        .showsRestingMark = state.showsRestingMark(display),
        .isDropTarget = state.isDropTarget(),
    };
    const auto element = Element(NotchElements::choose(inputs, display));
    const bool pops = entrance == Entrance::Pops;
    // Read before any date is taken, for the comparison near the end of this method.
    const QDateTime endsBefore = entranceEnds();
    // The old m_element tells whether the peek comes or goes, so the dates are taken before it is
    // overwritten. The signals follow the assignment, because their listeners read the new value.
    if (element != m_element) {
        if (pops && element == Element::Peek)
            m_peekSince = stamp();
        else if (pops && m_element == Element::Peek)
            m_peekLeftAt = stamp();
        m_element = element;
        Q_EMIT entranceChanged();
        Q_EMIT elementChanged();
    }

    const bool showsBadge = state.showsNewsBadge(display);
    // A badge that goes keeps its last count while it pops out.
    const int count = showsBadge ? state.newsCount() : m_newsCount;
    const bool showsClosingPill = state.isPillClosing() && state.pillChangedAt().has_value();
    if (showsBadge != m_showsBadge || count != m_newsCount || showsClosingPill != m_showsClosingPill) {
        // A badge that appears or goes is dated as a pop, and a new count rolls only on a badge
        // that stays. Going from 2 to 3 dates the roll and leaves 2 as the previous count.
        if (pops && showsBadge && !m_showsBadge)
            m_badgeSince = stamp();
        else if (pops && !showsBadge && m_showsBadge)
            m_badgeLeftAt = stamp();
        else if (pops && showsBadge && count != m_newsCount)
            m_countChangedAt = stamp();
        // Saved before m_newsCount is overwritten, or the roll would start from the new count.
        if (count != m_newsCount)
            m_previousCount = m_newsCount;
        m_showsBadge = showsBadge;
        m_newsCount = count;
        m_showsClosingPill = showsClosingPill;
        Q_EMIT entranceChanged();
        Q_EMIT restingChanged();
    }
    // Emitted only when a date taken above moved the end.
    if (entranceEnds() != endsBefore)
        Q_EMIT entranceEndsChanged();

    const QColor color = Colors::fromHexOrBlue(state.colorHex());
    // m_color starts invalid, so the first valid colour counts as a change.
    if (color != m_color) {
        m_color = color;
        Q_EMIT colorChanged();
    }
}

} // namespace velkin
