// Notices under the notch: shown for their time unless the notch is busy
// with something else, replaced by a newer one, and folded away by their
// timer, their button or a hide. Home's notice lives beside them, on a
// clock of its own, and goes with home.
#include "Home/NotchState.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"

#include <QPointer>

namespace velkin {

// Runs two separate notices, one under the notch and one inside the expanded home panel. Each
// showing cancels the clock before it and starts runNoticeClock() with a fresh token; when the
// time is up, that coroutine hides the notice it was started for. The notch notice passes through
// open, closing and closed, and finishHidingNotice() clears its content and display at the end.
// Home's notice has no closing phase and goes at once. An action button reports the notice's kind,
// then hides it.
bool NotchState::showNotice(const NotchNotice& notice, DisplayID displayID, const QDateTime& now)
{
    if (m_isExpanded || m_introBar || !m_textBox.isClosed() || !m_helloPhase.isClosed())
        return false;
    assign(m_notice, std::optional(notice), &NotchState::noticeChanged);
    if (m_noticePhase.isClosing()) {
        // Reopens on the display it was closing on.
        assign(m_noticePhase, NotchPhase::open(now), &NotchState::noticePhaseChanged);
    } else if (m_noticePhase.isClosed()) {
        // Only a closed notice takes the given display. One that is already open keeps its display
        // and phase, and just its content and time are renewed.
        assign(m_noticeDisplayID, std::optional(displayID), &NotchState::noticeDisplayIDChanged);
        assign(m_noticePhase, NotchPhase::open(now), &NotchState::noticePhaseChanged);
    }
    if (m_callbacks.onNoticeChanged)
        m_callbacks.onNoticeChanged(true);
    // The newest notice's time counts from now.
    stopNoticeClock();
    const CancelToken clock;
    m_noticeClock = clock;
    // Seconds become whole milliseconds, rounded: 2.5 gives 2500.
    const auto stay = std::chrono::milliseconds(qRound64(notice.seconds * 1000));
    detach(runNoticeClock(stay, clock, false), this, Log::panel());
    return true;
}

QCoro::Task<void> NotchState::runNoticeClock(std::chrono::milliseconds stay, CancelToken cancelled, bool inHome)
{
    // The state may be destroyed during the sleep, so the guard has to be checked before a member
    // is touched again.
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(stay, cancelled);
    if (cancelled.isCancelled() || !guard)
        co_return;
    if (inHome)
        hideHomeNotice();
    else
        hideNotice(true, m_dependencies.clock.now());
}

void NotchState::stopNoticeClock()
{
    if (m_noticeClock)
        m_noticeClock->cancel();
    m_noticeClock.reset();
}

void NotchState::hideNotice(bool animated, const QDateTime& now)
{
    // An animated hide leaves a running close alone, while one without animation cuts it short and
    // finishes at once.
    if (m_noticePhase.isClosed() || (m_noticePhase.isClosing() && animated))
        return;
    stopNoticeClock();
    if (!animated) {
        finishHidingNotice();
        return;
    }
    const NotchPhase closing = NotchPhase::closing(now);
    assign(m_noticePhase, closing, &NotchState::noticePhaseChanged);
    detach(finishClosing(NotchTiming::cardClose, &NotchState::m_noticePhase, closing, &NotchState::finishHidingNotice),
        this, Log::panel());
}

void NotchState::finishHidingNotice()
{
    assign(m_noticePhase, NotchPhase::closed(), &NotchState::noticePhaseChanged);
    assign(m_notice, std::optional<NotchNotice>(), &NotchState::noticeChanged);
    assign(m_noticeDisplayID, std::optional<DisplayID>(), &NotchState::noticeDisplayIDChanged);
    if (m_callbacks.onNoticeChanged)
        m_callbacks.onNoticeChanged(false);
}

bool NotchState::showHomeNotice(const NotchNotice& notice, const QDateTime& now)
{
    // The reverse of showNotice(): this one needs the panel expanded, and the caller learns from
    // false that nothing was shown.
    if (!m_isExpanded)
        return false;
    m_homeNotice = notice;
    m_homeNoticePhase = NotchPhase::open(now);
    Q_EMIT homeNoticeChanged();
    if (m_homeNoticeClock)
        m_homeNoticeClock->cancel();
    const CancelToken clock;
    m_homeNoticeClock = clock;
    const auto stay = std::chrono::milliseconds(qRound64(notice.seconds * 1000));
    detach(runNoticeClock(stay, clock, true), this, Log::panel());
    return true;
}

void NotchState::hideHomeNotice()
{
    if (m_homeNoticeClock)
        m_homeNoticeClock->cancel();
    // The clock is let go even when no notice is up; the signal below is sent only if there was
    // one.
    m_homeNoticeClock.reset();
    if (!m_homeNotice)
        return;
    m_homeNotice.reset();
    m_homeNoticePhase = NotchPhase::closed();
    Q_EMIT homeNoticeChanged();
}

void NotchState::homeNoticeAction()
{
    if (!m_homeNotice)
        return;
    // The kind is read while the notice still exists, as hiding resets it.
    if (m_callbacks.onNoticeAction)
        m_callbacks.onNoticeAction(m_homeNotice->kind);
    hideHomeNotice();
}

void NotchState::noticeAction()
{
    if (!m_notice)
        return;
    if (m_callbacks.onNoticeAction)
        m_callbacks.onNoticeAction(m_notice->kind);
    hideNotice(true, m_dependencies.clock.now());
}

} // namespace velkin
