// The status pill, the resting mark and the news badge: three inputs (the
// companion's mode, the dictation and always-on listening) become one pill.
#include "Home/NotchState.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"

#include <QPointer>

namespace velkin {

namespace {

// Turns the activity, the dictation and the always-on state into one pill style and derives the
// resting mark and news badge from it. Each of the three setters ignores a repeat, stores its
// value, signals it and calls updatePill(), which works the style out afresh. A pill that closes
// also starts endPillClose(), which lowers the closing flag once the animation time has passed.
// The queries at the end read this state along with the panel and text box.
bool isBusyMode(const BuddyMode& mode)
{
    return std::holds_alternative<BuddyMode::Thinking>(mode.value)
        || std::holds_alternative<BuddyMode::Drawing>(mode.value)
        || std::holds_alternative<BuddyMode::Speaking>(mode.value);
}

} // namespace

void NotchState::setActivity(const BuddyMode& mode)
{
    if (mode == m_activity)
        return;
    // The old mode is kept because both the notice check and the callback below need it.
    const BuddyMode old = std::exchange(m_activity, mode);
    Q_EMIT activityChanged();
    const bool following = mode == BuddyMode::followingCursor();
    if (!following)
        hidePeek();
    // Only a turn that starts listening from rest makes room under the notch.
    if (old == BuddyMode::followingCursor() && mode == BuddyMode::listening())
        hideNotice(true, m_dependencies.clock.now());
    assign(m_isBusy, isBusyMode(mode), &NotchState::isBusyChanged);
    updatePill(mode == BuddyMode::listening());
    if (m_callbacks.onActivityChanged)
        m_callbacks.onActivityChanged(old, mode);
}

void NotchState::setDictation(const std::optional<DictationPill>& pill)
{
    if (pill == m_dictation)
        return;
    m_dictation = pill;
    Q_EMIT dictationChanged();
    if (!pill) {
        // Ending a dictation never snaps, and the pill may fall back to an always-on style instead
        // of closing.
        updatePill(false);
        return;
    }
    hidePeek();
    updatePill(std::holds_alternative<DictationPill::Dictating>(pill->shows));
}

void NotchState::setAlwaysOn(AlwaysOnPill state)
{
    if (state == m_alwaysOn)
        return;
    m_alwaysOn = state;
    Q_EMIT alwaysOnChanged();
    updatePill(state == AlwaysOnPill::Hearing);
}

void NotchState::setNews(int count)
{
    if (count == m_newsCount)
        return;
    const int old = std::exchange(m_newsCount, count);
    Q_EMIT newsCountChanged();
    // Only crossing zero changes the resting shape: 0 to 3 and 3 to 0 report it, 3 to 5 does not.
    if ((old > 0) != (count > 0) && m_callbacks.onRestingShapeChanged)
        m_callbacks.onRestingShapeChanged();
}

void NotchState::setAudioLevel(double level)
{
    assign(m_audioLevel, level, &NotchState::audioLevelChanged);
    if (m_callbacks.onAudioLevel)
        m_callbacks.onAudioLevel(level);
}

// The first source with a style wins: the activity, then the dictation, then always-on. A
// dictation that starts while the activity has a pill therefore stays hidden until the activity's
// style is gone.
void NotchState::updatePill(bool snaps)
{
    std::optional<NotchPillStyle> style = NotchPillStyle::style(m_activity);
    if (!style && m_dictation)
        style = NotchPillStyle::style(*m_dictation);
    if (!style && m_alwaysOn == AlwaysOnPill::Waiting)
        style = NotchPillStyle::alwaysOn();
    if (!style && m_alwaysOn == AlwaysOnPill::Hearing)
        style = NotchPillStyle::alwaysOnHearing();
    // An unchanged style keeps its change time, so a close that is under way is not restarted.
    if (style == m_pillStyle)
        return;

    const bool wasShown = m_pillStyle.has_value();
    const std::optional<NotchPillStyle> old = m_pillStyle;
    assign(m_previousPillStyle, old, &NotchState::previousPillStyleChanged);
    m_pillStyle = style;
    Q_EMIT pillStyleChanged();
    assign(m_pillMotion, NotchPillMotions::between(old, style, snaps), &NotchState::pillMotionChanged);
    // One value serves as the stored time and as the mark by which endPillClose() knows its own
    // change.
    const QDateTime changedAt = m_dependencies.clock.now();
    assign(m_pillChangedAt, std::optional(changedAt), &NotchState::pillChangedAtChanged);
    assign(m_isPillClosing, m_pillMotion == NotchPillMotion::Close, &NotchState::isPillClosingChanged);
    if (m_isPillClosing)
        detach(endPillClose(changedAt), this, Log::panel());
    // Reports only appearing and disappearing; a swap from one style to another is left out.
    if (wasShown != style.has_value() && m_callbacks.onPillShownChanged)
        m_callbacks.onPillShownChanged(style.has_value());
}

QCoro::Task<void> NotchState::endPillClose(QDateTime changedAt)
{
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(NotchTiming::pillClose);
    // A newer change owns the flag.
    if (!guard || m_pillChangedAt != changedAt)
        co_return;
    assign(m_isPillClosing, false, &NotchState::isPillClosingChanged);
}

bool NotchState::isShowingStatusPill() const
{
    return !m_isExpanded && m_textBox.isClosed() && m_pillStyle.has_value();
}

// The order matters: an open text box shows the mark even while a pill style is set, but a drop
// target or the panel expanded on this display hides it first.
bool NotchState::showsRestingMark(quint32 displayID) const
{
    if (m_isExpanded && m_expandedDisplayID == displayID)
        return false;
    if (m_isDropTarget)
        return false;
    if (!m_textBox.isClosed())
        return true;
    return !m_pillStyle.has_value();
}

bool NotchState::showsNewsBadge(quint32 displayID) const
{
    // During a close the style is already empty and the mark is back, so the closing flag is what
    // holds the badge until the pill has gone.
    return m_newsCount > 0 && m_textBox.isClosed() && !m_isPillClosing && showsRestingMark(displayID);
}

} // namespace velkin
