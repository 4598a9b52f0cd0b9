// The tour's opening: the intro video beside the pointer, its timed cues
// (a web page, a starter agent with its corner caption, the pointing demo),
// and the way on to the Show me panel when it ends, stalls or fails.
#include "Onboarding/Tour/TourFlow.h"

#include "Core/IntroVideo/IntroVideoTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Tour/TourTiming.h"

#include <QPointer>
#include <QUrl>

namespace velkin {

void TourFlow::startVideo()
{
    if (m_phase != Phase::Waiting)
        return;
    if (!m_introConfig) {
        qCInfo(Log::session()) << "Tour: no intro video; straight to Show me";
        straightToShowMe();
        return;
    }
    m_phase = Phase::Video;
    m_cueSchedule = IntroCueSchedule(m_introConfig->cues());
    m_videoReady = false;
    m_videoDuration.reset();
    m_dependencies.showBuddy();
    const int generation = m_generation;
    m_presenter.presentVideo(QUrl(m_introConfig->videoURL()), m_displayID,
        [guard = QPointer(this), generation](const IntroVideoEvent& event) {
            // Events of a video taken down, or of an earlier tour's, are late.
            if (guard && guard->m_generation == generation && guard->m_phase == Phase::Video)
                guard->videoEvent(event);
        });
    qCInfo(Log::session()).noquote() << QStringLiteral("Tour: intro video with %1 cues").arg(m_introConfig->cues().size());
}

void TourFlow::videoEvent(const IntroVideoEvent& event)
{
    const bool reduce = m_dependencies.reduceMotion();
    if (const auto* ready = std::get_if<IntroVideoEvent::Ready>(&event.value)) {
        if (m_videoReady)
            return;
        m_videoReady = true;
        m_videoDuration = ready->duration;
        m_presenter.fadeInVideo(IntroVideoTiming::fadeInDuration(reduce));
    } else if (const auto* time = std::get_if<IntroVideoEvent::Time>(&event.value)) {
        for (const IntroCue& cue : m_cueSchedule.due(time->seconds, m_videoDuration)) {
            // A cue's work may take the video down.
            if (m_phase != Phase::Video)
                return;
            fire(cue);
        }
    } else if (std::holds_alternative<IntroVideoEvent::Ended>(event.value)) {
        videoGone(false);
    } else if (std::holds_alternative<IntroVideoEvent::Stalled>(event.value)) {
        videoGone(true);
    } else {
        qCCritical(Log::session()) << "Tour: the intro video failed; straight to Show me";
        straightToShowMe();
        m_presenter.removeVideo();
    }
}

void TourFlow::straightToShowMe()
{
    m_phase = Phase::Waiting;
    schedule(TourTiming::showMeDelay, TimerScope::Flow, [this] { dropShowMe(); });
}

// Ended or stalled: faded out, then the panel.
void TourFlow::videoGone(bool stalled)
{
    if (stalled)
        qCCritical(Log::session()) << "Tour: the intro video stalled";
    const double fade = IntroVideoTiming::fadeOutDuration(m_dependencies.reduceMotion());
    m_phase = Phase::Waiting;
    m_presenter.fadeOutVideo(fade);
    schedule(fade, TimerScope::Flow, [this] { m_presenter.removeVideo(); });
    schedule(fade + TourTiming::showMeDelay, TimerScope::Flow, [this] { dropShowMe(); });
}

void TourFlow::fire(const IntroCue& cue)
{
    if (const auto* open = std::get_if<IntroCueKind::Open>(&cue.kind.value)) {
        qCInfo(Log::session()).noquote() << QStringLiteral("Tour: opening %1").arg(QUrl(open->url).host());
        m_dependencies.openURL(QUrl(open->url));
    } else if (const auto* spawn = std::get_if<IntroCueKind::Spawn>(&cue.kind.value)) {
        qCInfo(Log::session()).noquote() << QStringLiteral("Tour: spawning %1").arg(spawn->spawn.identity.name);
        // The agent is made even when the tour moves on meanwhile.
        detach(m_dependencies.runSpawn(spawn->spawn), this, Log::session());
        schedule(IntroVideoTiming::spawnCaptionDelay, TimerScope::Flow, [this, caption = spawn->spawn.caption] {
            if (m_phase == Phase::Video)
                m_presenter.showCornerCaption(caption);
        });
    } else {
        runPointDemo();
    }
}

void TourFlow::runPointDemo()
{
    if (m_pointTask) {
        qCInfo(Log::session()) << "Tour: a point cue came while one still runs; dropped";
        return;
    }
    const CancelToken cancel;
    m_pointTask = cancel;
    detach(pointDemo(cancel), this, Log::session());
}

QCoro::Task<void> TourFlow::pointDemo(CancelToken cancel)
{
    QPointer guard { this };
    const int generation = m_generation;
    auto demo = m_dependencies.runPointDemo(cancel);
    co_await demo;
    if (guard && generation == m_generation)
        m_pointTask.reset();
}

} // namespace velkin
