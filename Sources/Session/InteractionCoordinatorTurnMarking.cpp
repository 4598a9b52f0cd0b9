/*
 * Brings a reply to its end on the screen. finishReply works out the drawings and the point,
 * starts mark beside the remaining speech, waits until both are over, and then times how long
 * drawings and companion stay. m_drewForCurrentTurn and m_lastTraceEnd are shared with speakItems,
 * which draws in the middle of a reply, so the final hold covers those drawings too.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Annotations/AnnotationBuilder.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <algorithm>

namespace velkin {

// Where the companion points at the end of the reply: the setting the reply
// named, or else its first point.
QCoro::Task<std::optional<InteractionCoordinator::Point>> InteractionCoordinator::pointFor(VoiceTurn& turn,
    std::optional<SettingID> setting)
{
    // A named setting decides alone: if it cannot be shown there is no point at all, and the
    // reply's own point tag is not tried instead.
    if (setting) {
        auto showing = m_dependencies.showSetting(*setting);
        const auto place = co_await showing;
        if (!place)
            co_return std::nullopt;
        co_return Point { place->point, place->displayID, SettingIDs::label(*setting) };
    }
    const auto tag = ResponseTags::firstPoint(turn.parsed.tags);
    if (!tag)
        co_return std::nullopt;
    // The tag's coordinates belong to one screen's picture, so the capture has to be found before
    // they can be turned into a global position.
    const auto capture = CoordinateMapper::targetCapture(tag->screenIndex, turn.captures);
    if (!capture)
        co_return std::nullopt;
    const QPointF global = CoordinateMapper::globalPoint(tag->x, tag->y, *capture);
    qCInfo(Log::session()).noquote() << QStringLiteral("Pointing at (%1,%2) \u2192 %3")
                                            .arg(tag->x)
                                            .arg(tag->y)
                                            .arg(tag->label.value_or(QStringLiteral("element")));
    co_return Point { global, capture->displayID, tag->label };
}

// Traces the drawings the reply ended with, then flies to the point, once
// every sentence has been synthesised and queued.
QCoro::Task<void> InteractionCoordinator::mark(QList<Annotation> annotations, std::optional<Point> point,
    std::optional<SharedTask<bool>> speech, CancelToken cancel)
{
    QPointer guard(this);
    if (speech)
        co_await *speech;
    if (!guard || cancel.isCancelled())
        co_return;
    for (const auto& annotation : annotations) {
        auto drawing = m_dependencies.overlay.draw(annotation);
        co_await drawing;
        if (!guard || cancel.isCancelled())
            co_return;
        m_drewForCurrentTurn = true;
        // Overwritten after each tracing, so the hold in finishReply counts from the last drawing
        // and not from the first.
        m_lastTraceEnd = m_dependencies.clock.now();
    }
    if (point) {
        setState(SessionState::pointing());
        auto flight = m_dependencies.overlay.flyToAndPoint(point->globalPoint, point->displayID, point->label);
        co_await flight;
    }
}

// The end of a reply that no runner took over: marking, the wait until it
// has been heard, the music line, then the companion stays at what it
// showed for a while before it flies back.
QCoro::Task<void> InteractionCoordinator::finishReply(VoiceTurn& turn, std::optional<SettingID> setting)
{
    QPointer guard(this);
    // Only the trailing tags are used; drawings between sentences were already traced by
    // speakItems.
    const auto annotations = AnnotationBuilder::annotations(turn.trailingTags, turn.captures);
    auto pointing = pointFor(turn, setting);
    const auto point = co_await pointing;
    if (!guard || turn.isCancelled())
        co_return;
    std::optional<SharedTask<void>> marking;
    // Started now and awaited further down. mark waits for the same speech task as this method,
    // which is why that task is a shared one.
    if (!annotations.isEmpty() || point)
        marking = SharedTask<void>(mark(annotations, point, turn.speechTask, turn.cancel));

    const bool spoke = co_await waitForSpeechTask(turn);
    if (!guard)
        co_return;
    const QString& spoken = turn.parsed.spokenText;
    // A silent turn hands its text to the callback. Otherwise the bubble stands in only where
    // speech was on and a sentence could not be synthesised; a muted turn gets neither.
    if (turn.isSilent) {
        if (!spoken.isEmpty())
            m_dependencies.onSilentReply(spoken);
    } else if (!turn.isMuted && !spoke) {
        m_dependencies.overlay.showTextBubble(spoken);
    }
    // The speech task ends when the last sentence has been queued, so the player may still have
    // audio left at this point.
    co_await m_dependencies.audioPlayer.waitUntilFinished();
    if (!guard || turn.isCancelled())
        co_return;
    if (marking) {
        co_await *marking;
        if (!guard || turn.isCancelled())
            co_return;
    }
    if (turn.music && m_dependencies.spotify) {
        auto finishing = finishSpotify(*turn.music, turn.cancel);
        co_await finishing;
        if (!guard || turn.isCancelled())
            co_return;
    }
    setOutcome(turn, TurnOutcome::Replied);

    bool keepsBuddy = false;
    if (m_drewForCurrentTurn) {
        // Drawings stay at least their minimum time after the last tracing.
        const QDateTime now = m_dependencies.clock.now();
        const QDateTime holdStart = m_lastTraceEnd.value_or(now);
        // msecsTo is zero or negative here, as the tracing lies in the past. With a minimum of,
        // say, 8000 ms and a tracing that ended 3000 ms ago, -3000 + 8000 leaves 5000 ms; after
        // 10000 ms the sum is -2000 and is raised to 0.
        const auto remaining = std::max<qint64>(0, now.msecsTo(holdStart) + m_config.drawMinimumHold.count());
        // Without this, the timer of earlier drawings could wipe the new ones before their time.
        if (m_annotationClear)
            m_annotationClear->cancel();
        CancelToken clear;
        m_annotationClear = clear;
        // Runs detached and with its own token instead of the turn's, so the drawings are still
        // cleared when the turn has ended or been cancelled.
        auto clearLater = [guard, sleeper = &m_dependencies.sleeper, remaining, clear]() -> QCoro::Task<void> {
            auto holding = sleeper->sleep(std::chrono::milliseconds(remaining), clear);
            co_await holding;
            if (guard && !clear.isCancelled())
                guard->m_dependencies.overlay.clearAnnotations();
        };
        detach(std::move(clearLater), this, Log::session());
        keepsBuddy = m_dependencies.keepsBuddyAtDrawing();
    }
    // keepsBuddy can only be true after a drawing, so a companion that merely pointed flies home
    // after the hold unless the turn is cancelled.
    if ((point || m_drewForCurrentTurn) && !keepsBuddy) {
        auto holding = m_dependencies.sleeper.sleep(m_config.pointingHold, turn.cancel);
        co_await holding;
        if (guard && !turn.isCancelled())
            co_await m_dependencies.overlay.returnHome();
    }
}

} // namespace velkin
