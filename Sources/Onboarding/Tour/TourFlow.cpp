/*
 * Leads the tour through its phases: a wait, the intro video, the "Show me" panel, the card, and
 * idle again at the end. begin clears what an earlier run left and sets the first timer; a resumed
 * tour goes to the panel without the video. Timers pass through schedule and runLater, which drop
 * an action whose run, or step, is over. Other parts ask the flow whether the hotkey works and
 * where it leads, and the answers depend on the phase and the card's step.
 */
#include "Onboarding/Tour/TourFlow.h"

#include "Core/IntroVideo/IntroVideoTiming.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourTiming.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

// Rounded to the nearest whole millisecond: 0.27 s becomes 270.
std::chrono::milliseconds milliseconds(double seconds) { return std::chrono::milliseconds(std::llround(seconds * 1000)); }

// The scrim fades out over this when the home window closes after the tour.
constexpr double scrimRelease = 0.27;

} // namespace

TourFlow::TourFlow(AppSettings& settings, TourPresenting& presenter, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_presenter(presenter)
    , m_dependencies(std::move(dependencies))
{
    // The guard turns a press that comes after the flow is gone into nothing.
    m_model.setSend([guard = QPointer(this)](const TourAction& action) {
        if (guard)
            guard->handle(action);
    });
    m_showMeModel.setSend([guard = QPointer(this)] {
        if (guard)
            guard->showMeClicked();
    });
}

TourFlow::~TourFlow()
{
    m_pending.cancel();
    if (m_pointTask)
        m_pointTask->cancel();
}

// Has no check for a running tour: begin ends the earlier run's timers and starts over.
void TourFlow::start(std::optional<quint32> displayID) { begin(displayID, true); }

// Picks up a tour that was begun but not finished, once intro and permissions are done. Returns
// whether it began one.
bool TourFlow::resumeIfNeeded()
{
    if (m_isRunning || !m_settings.hasCompletedIntro() || !m_settings.hasCompletedPermissions()
        || m_settings.hasCompletedTour())
        return false;
    begin(std::nullopt, false);
    return true;
}

void TourFlow::begin(std::optional<quint32> displayID, bool withVideo)
{
    // Raised first, so that sleeping timers and a fetch from the earlier run find a different
    // number when they wake and do nothing.
    ++m_generation;
    ++m_stepGeneration;
    m_pending.cancel();
    m_pending = CancelToken();
    if (m_pointTask)
        m_pointTask->cancel();
    m_pointTask.reset();
    if (m_phase == Phase::Video)
        m_presenter.removeVideo();
    if (m_isMeterOn)
        stopMeter();
    // Stays false until finish, so a tour cut short by a quit can be resumed at the next launch.
    m_settings.setHasCompletedTour(false);
    m_progress = TourProgress(TourProgress::availableIn4c());
    m_voiceCheck = VoiceCheck();
    m_holdsScrimForHome = false;
    m_typeDemo = TypeDemo::None;
    m_cardIsWide = false;
    m_introConfig.reset();
    m_displayID = displayID;
    m_phase = Phase::Waiting;
    // On a restart the flow is running already, and onRunningChanged is not called again.
    setRunning(true);
    if (!withVideo) {
        schedule(TourTiming::showMeDelay, TimerScope::Flow, [this] { dropShowMe(); });
        return;
    }
    // The fetch races the video's start: a configuration that comes later
    // is kept but not played.
    detach(fetchIntro(), this, Log::session());
    schedule(IntroVideoTiming::videoStart(m_dependencies.reduceMotion()), TimerScope::Flow, [this] { startVideo(); });
}

QCoro::Task<void> TourFlow::fetchIntro()
{
    QPointer guard { this };
    const int generation = m_generation;
    auto fetching = m_dependencies.fetchIntro();
    std::optional<IntroVideoConfig> config = co_await fetching;
    // The guard is tested before m_generation is read, as the flow may have been destroyed during
    // the wait. An answer for an earlier run is dropped.
    if (guard && generation == m_generation)
        m_introConfig = std::move(config);
}

void TourFlow::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    if (onRunningChanged)
        onRunningChanged(running);
}

// The phase, the setting and the scrim hold are written before the callbacks run, so both
// callbacks find the tour already over.
void TourFlow::finish()
{
    m_phase = Phase::Idle;
    m_settings.setHasCompletedTour(true);
    // The scrim the card put up stays for what comes after the tour.
    m_holdsScrimForHome = true;
    setRunning(false);
    qCInfo(Log::session()) << "Tour finished";
    if (onFinished)
        onFinished();
}

// Outside a tour the hotkey is free. During the wait, the video and the panel it is off; on the
// card the step decides.
bool TourFlow::allowsHotkey() const
{
    if (!m_isRunning)
        return true;
    return m_phase == Phase::Card && m_progress.hotkeyEnabled();
}

std::optional<QString> TourFlow::turnNote() const
{
    if (!m_isRunning || m_phase != Phase::Card)
        return std::nullopt;
    return TourCopy::turnNote(m_progress.step);
}

bool TourFlow::keepsBuddyAtDrawing() const
{
    return m_isRunning && m_phase == Phase::Card && m_progress.keepsBuddyAtDrawing();
}

bool TourFlow::routesHotkeyToInterview() const
{
    return m_isRunning && m_phase == Phase::Card && m_progress.routesHotkeyToInterview();
}

void TourFlow::keysChanged(const HeldKeys& keys)
{
    const QDateTime now = m_dependencies.clock.now();
    const Modifier watched = m_model.textModeKey();
    // Compared with the keys held before, so setHeldKeys has to come last. Only a new press sets
    // the time; a key that stays down keeps its first one.
    if (keys.contains(watched) && !m_model.heldKeys().contains(watched))
        m_model.setControlDownAt(now);
    m_model.setHeldKeys(keys, now);
}

void TourFlow::setShortcuts(const ShortcutBinding& talk, const ShortcutBinding& textMode)
{
    m_model.setShortcuts(talk, textMode);
}

// Gives up the hold without touching the scrim; a later homeCollapsed then does not fade it.
void TourFlow::releaseScrimHold() { m_holdsScrimForHome = false; }

void TourFlow::homeCollapsed()
{
    if (!m_holdsScrimForHome)
        return;
    // The hold is used up even when a permission panel is open, in which case the scrim is left as
    // it is.
    m_holdsScrimForHome = false;
    if (!m_dependencies.isPermissionPanelUp())
        m_presenter.fadeOutScrim(scrimRelease);
}

void TourFlow::setActivity(const BuddyMode& mode) { m_model.setActivity(mode); }

void TourFlow::schedule(double seconds, TimerScope scope, std::function<void()> action)
{
    detach(runLater(seconds, scope, std::move(action)), this, Log::session());
}

// Sleeps, then runs the action if it still applies. A Step timer set at step generation 4 is
// dropped when the count stands at 5 on waking, while a Flow timer runs as long as the tour has
// not been begun anew.
QCoro::Task<void> TourFlow::runLater(double seconds, TimerScope scope, std::function<void()> action)
{
    QPointer guard { this };
    const int generation = m_generation;
    const int stepGeneration = m_stepGeneration;
    const CancelToken pending = m_pending;
    co_await m_dependencies.sleeper.sleep(milliseconds(seconds), pending);
    if (!guard || pending.isCancelled() || generation != m_generation)
        co_return;
    if (scope == TimerScope::Step && stepGeneration != m_stepGeneration)
        co_return;
    action();
}

void TourFlow::dropShowMe()
{
    // A pointing demo still under way ends with the video.
    if (m_pointTask)
        m_pointTask->cancel();
    m_pointTask.reset();
    m_phase = Phase::Panel;
    // Reset before the panel is presented, so that its first frame starts the grow from now and
    // shows nothing of an earlier close.
    m_showMeModel.reset(m_dependencies.clock.now(), m_dependencies.reduceMotion());
    m_presenter.presentShowMe(m_showMeModel, m_displayID);
    qCInfo(Log::session()) << "Tour: Show me panel";
}

void TourFlow::showMeClicked()
{
    // Only the first click counts.
    if (m_phase != Phase::Panel || m_showMeModel.closeStartedAt())
        return;
    m_showMeModel.setCloseStartedAt(m_dependencies.clock.now());
    // The phase is Card from the click on, before openCard has run.
    m_phase = Phase::Card;
    const bool reduce = m_showMeModel.reduceMotion();
    const double hold = reduce ? 0 : TourTiming::showMeHold;
    // The card opens as the panel starts to shrink, and the panel is removed when the shrink is
    // over: with a hold of 0.2 s and a shrink of 0.3 s, at 0.2 and 0.5 s. With reduced motion both
    // delays are zero. Flow scope keeps a change of step from dropping the removal.
    schedule(hold, TimerScope::Flow, [this] { openCard(); });
    schedule(hold + (reduce ? 0 : TourTiming::showMeShrink), TimerScope::Flow, [this] { m_presenter.removeShowMe(); });
}

void TourFlow::openCard()
{
    // The dot starts and ends on the same step with no slide time, so it stands still when the
    // card opens. The model is filled before presentCard reads it.
    const int step = TourSteps::index(m_progress.step);
    m_model.setProgress(m_progress);
    m_model.setDotFrom(step);
    m_model.setDotTo(step);
    m_model.setDotSlideStartedAt(std::nullopt);
    m_model.setTalkChip(TourCopy::talkChip(m_dependencies.fullName()));
    m_model.setColorHex(m_dependencies.colorHex());
    m_model.setSpeechMuted(m_dependencies.isSpeechMuted());
    m_model.setReduceMotion(m_dependencies.reduceMotion());
    refreshMicName();
    const std::optional<ParkingSpot> spot = m_presenter.presentCard(m_model);
    // Without a parking spot the card's display falls back to the one the tour was started with,
    // and the companion is not parked.
    m_cardDisplayID = spot ? std::optional(spot->displayID) : m_displayID;
    m_dependencies.willShowScrim();
    m_presenter.showScrim(TourTiming::dimDelay, TourTiming::dimFade);
    if (spot)
        m_dependencies.park(*spot);
    m_model.setStepShownAt(m_dependencies.clock.now());
    enteredStep();
    qCInfo(Log::session()).noquote() << QStringLiteral("Tour: card on step %1").arg(step);
}

} // namespace velkin
