/*
 * Turns the interview's events into the state its card is drawn from. reset starts a new showing,
 * apply folds each event in, and finishClear drops the bubbles a clear has set aside. The caller
 * passes the times in and they are stored beside the state, so that a view can work out its frame
 * from them; animationEnd tells when the last of those motions is over.
 */
#include "Onboarding/Tour/InterviewCardModel.h"

#include "Core/Support/Clock.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace velkin {

namespace {

// A little past each motion's end, so that its last frame is drawn.
constexpr double bubbleSettled = 0.25;
constexpr double clearSettled = 0.55;
constexpr double typingSettled = 0.25;

} // namespace

InterviewCardModel::InterviewCardModel(QObject* parent) : QObject(parent) { }

void InterviewCardModel::reset(const QDateTime& now)
{
    m_bubbles.clear();
    m_clearingBubbles.clear();
    m_clearStartedAt.reset();
    m_showsTyping = false;
    m_typingChangedAt.reset();
    m_status = InterviewStatus { InterviewStatus::GettingReady {} };
    m_statusBefore = m_status;
    m_statusChangedAt.reset();
    m_isSpeaking = false;
    m_shownAt = now;
    m_draft.clear();
    Q_EMIT changed();
}

void InterviewCardModel::apply(const InterviewEvent& event, const QDateTime& now)
{
    // Each branch returns false when the event changes nothing, so one event sends `changed` once
    // at most.
    const bool changedSomething = std::visit(
        [&](const auto& value) {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, InterviewEvent::Status>) {
                if (m_status == value.status)
                    return false;
                m_statusBefore = std::exchange(m_status, value.status);
                m_statusChangedAt = now;
            } else if constexpr (std::is_same_v<Case, InterviewEvent::Bubble>) {
                m_bubbles.append({ m_nextID++, value.text, now });
            } else if constexpr (std::is_same_v<Case, InterviewEvent::Typing>) {
                // Only a change restarts the indicator.
                if (m_showsTyping == value.isTyping)
                    return false;
                m_showsTyping = value.isTyping;
                m_typingChangedAt = now;
            } else if constexpr (std::is_same_v<Case, InterviewEvent::Speaking>) {
                if (m_isSpeaking == value.isSpeaking)
                    return false;
                m_isSpeaking = value.isSpeaking;
            } else if constexpr (std::is_same_v<Case, InterviewEvent::Finished>) {
                return false;
            } else {
                // The remaining case is the clear. A second one before finishClear replaces the
                // bubbles still on their way out and restarts their time.
                m_clearingBubbles = std::exchange(m_bubbles, {});
                m_clearStartedAt = now;
            }
            return true;
        },
        event.value);
    if (changedSomething)
        Q_EMIT changed();
}

void InterviewCardModel::finishClear(const QDateTime& startedAt)
{
    // A finish that belongs to an older clear, or comes after a reset, no longer matches and must
    // leave the current bubbles alone.
    if (m_clearStartedAt != startedAt)
        return;
    m_clearingBubbles.clear();
    m_clearStartedAt.reset();
    Q_EMIT changed();
}

void InterviewCardModel::setDraft(const QString& draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    Q_EMIT changed();
}

QDateTime InterviewCardModel::animationEnd() const
{
    // With nothing to animate the result stays at the epoch, a time long past.
    QDateTime end = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // Bubbles are appended as they come, so the last stands for all: shown at 10.00 s, it keeps
    // the end at 10.25 s or later.
    if (!m_bubbles.isEmpty())
        end = std::max(end, secondsAfter(m_bubbles.last().shownAt, bubbleSettled));
    if (m_clearStartedAt)
        end = std::max(end, secondsAfter(*m_clearStartedAt, clearSettled));
    // The typing bubble fades out after it is switched off.
    if (m_typingChangedAt)
        end = std::max(end, secondsAfter(*m_typingChangedAt, typingSettled));
    return end;
}

} // namespace velkin
