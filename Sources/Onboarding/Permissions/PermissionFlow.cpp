/*
 * Drives the permission walk as an event loop around m_progress, which decides the page, while
 * m_model and the presenter show it. Clicks, system answers and elapsed timers go to apply, which
 * refreshes what is missing, moves the walk, shows a changed page and then starts the work the
 * click asked for. Delayed work runs as coroutines that may outlive a page or the flow itself, so
 * they compare saved generation numbers and a cancel token before acting. A walk opens through
 * begin and ends through close, then finishClose after the closing animation. The saved stage and
 * completion flag let a restart pick the walk up again.
 */
#include "Onboarding/Permissions/PermissionFlow.h"

#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PermissionTiming.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

namespace {

// Fractions of a millisecond are cut off: 0.25 seconds becomes 250.
std::chrono::milliseconds milliseconds(double seconds) { return std::chrono::milliseconds(qint64(seconds * 1000)); }

} // namespace

PermissionFlow::PermissionFlow(
    AppSettings& settings, PermissionPresenting& presenter, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_presenter(presenter)
    , m_dependencies(std::move(dependencies))
{
    // The presenter is held by reference and may outlive this object. The guard turns null when
    // the flow is destroyed, so late callbacks do nothing.
    QPointer guard { this };
    m_model.setSend([guard](PanelAction action) {
        if (guard)
            guard->handle(action);
    });
    m_presenter.onTileDropLanded = [guard](QPointF point) {
        if (guard)
            guard->tileDropLanded(point);
    };
    m_presenter.onPanelFrameChanged = [guard](QRectF frame) {
        if (guard)
            guard->m_panelFrame = frame;
    };
}

PermissionFlow::~PermissionFlow()
{
    // Wakes or ends what still waits on either token; the guards in the coroutines then keep them
    // off the destroyed object.
    m_pending.cancel();
    if (m_ticker)
        m_ticker->cancel();
}

// Asks afresh on each call, because a grant can change outside the app at any moment.
PermissionSet PermissionFlow::currentMissing() const
{
    PermissionSet missing;
    for (const PermissionKind kind : PermissionKinds::all) {
        if (!m_dependencies.isGranted(kind))
            missing.insert(kind);
    }
    return missing;
}

void PermissionFlow::start(const std::optional<QString>& displayID)
{
    m_isReopened = false;
    // The bar's size is read while the bar is still up; hideIntroBar comes last, once the panel
    // has been presented.
    const auto growFrom = displayID ? m_dependencies.introBarSize(*displayID) : std::nullopt;
    // Cleared first, so that quitting in the middle leaves a walk that resumeIfNeeded will accept.
    m_settings.setHasCompletedPermissions(false);
    begin(PermissionProgress::starting(currentMissing()), displayID, growFrom);
    m_dependencies.hideIntroBar();
}

bool PermissionFlow::resumeIfNeeded()
{
    // Resumes only when the intro is done and the permissions are not, and never over a walk
    // already running.
    if (m_isRunning || !m_settings.hasCompletedIntro() || m_settings.hasCompletedPermissions())
        return false;
    m_isReopened = false;
    // The scrim helper kept the screens dimmed across the restart.
    if (const auto window = m_dependencies.settingsWindow())
        m_presenter.setScrim({ ScrimCommand::TakeOverSpotlighting { window->number } });
    else
        m_presenter.setScrim({ ScrimCommand::TakeOver {} });
    begin(PermissionProgress::resuming(m_settings.permissionStage(), currentMissing()), std::nullopt, std::nullopt);
    // Set after begin, which clears this flag. The ticker is then updated again to take the flag
    // into account.
    m_isWatchingSettings = true;
    updateTicker();
    return true;
}

// Leaves the completion flag alone, so once set-up was completed, a quit during this shorter walk
// is not resumed at the next launch.
bool PermissionFlow::reopenForMissing()
{
    PermissionSet missing = currentMissing();
    if (m_isRunning || missing.empty())
        return false;
    m_isReopened = true;
    m_presenter.setScrim({ ScrimCommand::Dim {} });
    begin(PermissionProgress::resuming(std::nullopt, std::move(missing)), std::nullopt, std::nullopt);
    return true;
}

// Holds the dim only while the Screen Recording step is Waiting or Open and the scrim is up; at
// other times quitting leaves the scrim alone.
void PermissionFlow::holdScrimForQuit()
{
    const PermissionPage& current = m_progress.page;
    const bool screenStepPending = current.isStep(PermissionKind::ScreenRecording, StepPhase::Waiting)
        || current.isStep(PermissionKind::ScreenRecording, StepPhase::Open);
    if (m_isRunning && m_presenter.isScrimUp() && screenStepPending)
        m_presenter.holdScrimAcrossQuit();
}

void PermissionFlow::releaseScrim()
{
    if (!m_isLingering)
        return;
    m_isLingering = false;
    m_spotlitWindow.reset();
    updateTicker();
}

void PermissionFlow::begin(
    PermissionProgress progress, const std::optional<QString>& displayID, std::optional<QSizeF> growFrom)
{
    // Raising both generations and cancelling the token strands the work of an earlier walk. The
    // fresh token is needed because timers started under a cancelled one would never act.
    ++m_generation;
    ++m_pageGeneration;
    m_pending.cancel();
    m_pending = CancelToken();
    stopTicker();
    m_progress = std::move(progress);
    m_alertWatch.reset();
    m_isWatchingSettings = false;
    m_placesNextSighting = false;
    m_spotlitWindow.reset();
    m_settingsSeenAt.reset();
    m_dropLandedAt.reset();
    m_isLingering = false;
    hideTile();
    // The model is filled before the panel is presented, so the panel opens on the right page.
    m_model.reset(m_progress.page, growFrom, m_dependencies.reduceMotion(), m_dependencies.clock.now());
    setRunning(true);
    m_panelFrame = m_presenter.presentPanel(m_model, displayID);
    m_settings.setPermissionStage(m_progress.page.stage());
    // A walk can open on a page that needs a timer, such as a granted step, so the entry work runs
    // here too.
    enteredPage();
    updateTicker();
    qCInfo(Log::session()).noquote() << QStringLiteral("Permission panel on %1").arg(m_progress.page.stage());
}

void PermissionFlow::setRunning(bool running)
{
    // Listeners hear of real changes only; a begin during a running walk reports nothing.
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    if (onRunningChanged)
        onRunningChanged(running);
}

void PermissionFlow::handle(PanelAction action)
{
    // Clicks are dropped while the intro page is leaving and once closing has begun, since the
    // visible buttons no longer match the walk's state.
    if (!m_isRunning || m_model.isLeavingIntro() || m_model.closeStartedAt())
        return;
    const auto& changedAt = m_model.pageChangedAt();
    // Ignores a click that comes too soon after a page change, so the second half of a double
    // click does not press a button on the new page.
    if (changedAt && changedAt->msecsTo(m_dependencies.clock.now()) < milliseconds(PermissionTiming::clickGuard).count())
        return;
    apply(PermissionEvent::of(
        action == PanelAction::Close ? PermissionEvent::Type::CloseClicked : PermissionEvent::Type::PrimaryClicked));
}

void PermissionFlow::apply(const PermissionEvent& event)
{
    // Refreshed before the event, so the walk chooses its next page from the grants as they are
    // now.
    m_progress.updateMissing(currentMissing());
    // A copy, because applying the event can replace the page, and the code below needs the one
    // that was clicked.
    const PermissionPage old = m_progress.page;
    if (!m_progress.apply(event))
        return;
    if (m_progress.isFinished) {
        close();
        return;
    }
    if (m_progress.page != old)
        show(m_progress.page, old);
    // The work follows the old page's phase and must come after show. Show raises
    // m_pageGeneration, and a capture check or page timer started before it would count as stale
    // at once.
    if (event.type == PermissionEvent::Type::PrimaryClicked) {
        if (old.isCheck())
            detach(verifyCapture(), this, Log::session());
        else if (old.isStep() && old.phase() == StepPhase::Open)
            openSettings(old.kind());
        else if (old.isStep() && old.phase() == StepPhase::Ask)
            request(old.kind());
    }
    // Comes last, as a request or opened settings may have changed what the ticker has to watch.
    updateTicker();
}

void PermissionFlow::show(const PermissionPage& page, const PermissionPage& from)
{
    m_settings.setPermissionStage(page.stage());
    ++m_pageGeneration;
    m_alertWatch.reset();
    // The tile stays up between pages whose copy has a tile hint.
    if (!PanelCopy::content(page).tileHint)
        hideTile();
    // The intro page leaves first and the next page is pushed in after a delay. Until then
    // m_progress already holds the new page, and enteredPage waits for the swap so the page's
    // timers start when it is seen.
    if (from == PermissionPage::intro()) {
        m_model.setLeavingIntro(true);
        schedule(PermissionTiming::introLeaveSwap, TimerScope::Page, [this, page] {
            m_model.show(page, PanelTransition::Push, m_dependencies.clock.now());
            enteredPage();
        });
        return;
    }
    m_model.show(page, PermissionProgress::transition(from, page), m_dependencies.clock.now());
    enteredPage();
}

void PermissionFlow::enteredPage()
{
    const PermissionPage& current = m_progress.page;
    if (!current.isStep())
        return;
    if (current.phase() == StepPhase::Open) {
        schedule(PermissionTiming::scrimFadeOutDelay, TimerScope::Page, [this] {
            // Checked when the timer fires, not when it is set: a settings window spotlit in the
            // meantime keeps the scrim.
            if (!m_spotlitWindow && m_presenter.isScrimUp())
                m_presenter.setScrim({ ScrimCommand::FadeOut { PermissionTiming::scrimFadeOut } });
        });
    } else if (current.phase() == StepPhase::Granted) {
        // Shows the granted state for a moment, then moves on by itself; leaving the page earlier
        // drops the timer.
        schedule(PermissionTiming::grantedHold, TimerScope::Page,
            [this] { apply(PermissionEvent::of(PermissionEvent::Type::GrantedHoldElapsed)); });
    }
}

void PermissionFlow::request(PermissionKind kind)
{
    QStringList requested = m_settings.requestedPermissions();
    const QString name = PermissionKinds::toString(kind);
    const bool askedBefore = requested.contains(name);
    if (!askedBefore) {
        // Saved before asking, so a restart caused by the request still counts it as asked.
        requested << name;
        m_settings.setRequestedPermissions(requested);
    }
    if (kind == PermissionKind::Microphone) {
        // No prompt will come after an earlier denial, so the walk gets the denied answer straight
        // away.
        if (m_dependencies.microphoneWasDenied()) {
            apply(PermissionEvent::denied(kind));
            return;
        }
        QPointer guard { this };
        m_dependencies.request(kind, [guard](bool granted) {
            if (guard) {
                guard->apply(granted ? PermissionEvent::granted(PermissionKind::Microphone)
                                     : PermissionEvent::denied(PermissionKind::Microphone));
            }
        });
        return;
    }
    // Read before the request, since the system's prompt may itself change which app is in front.
    const auto frontmost = m_dependencies.frontmostBundleID();
    m_dependencies.request(kind, [](bool) { });
    if (!askedBefore) {
        m_alertWatch = AlertWatch::started(frontmost, m_dependencies.clock.now());
        return;
    }
    // A repeat request starts no alert watch; the waiting state ends after a short fixed time
    // instead.
    schedule(PermissionTiming::waitingFlash, TimerScope::Page,
        [this] { apply(PermissionEvent::of(PermissionEvent::Type::WaitingEnded)); });
}

void PermissionFlow::openSettings(PermissionKind kind)
{
    m_isWatchingSettings = true;
    // Marks the next window sighting for placement, and the resets below make it count as new even
    // if the window was seen before.
    m_placesNextSighting = true;
    m_spotlitWindow.reset();
    m_settingsSeenAt.reset();
    m_dependencies.openSettings(kind);
}

QCoro::Task<void> PermissionFlow::verifyCapture()
{
    QPointer guard { this };
    const QDateTime started = m_dependencies.clock.now();
    // Snapshots of the page and token, compared after each wait to tell whether the result still
    // belongs to this page.
    const int pageGeneration = m_pageGeneration;
    const CancelToken pending = m_pending;
    Sleeper& sleeper = m_dependencies.sleeper;
    const bool works = co_await m_dependencies.verifyCapture();
    if (!guard || pending.isCancelled() || pageGeneration != m_pageGeneration)
        co_return;
    const qint64 shown = started.msecsTo(m_dependencies.clock.now());
    const qint64 minimum = milliseconds(PermissionTiming::grantingMinimum).count();
    // Keeps the checking state visible for a minimum time: with a minimum of 1000 ms and a check
    // that took 300, it waits 700 more.
    if (shown < minimum)
        co_await sleeper.sleep(std::chrono::milliseconds(minimum - shown), pending);
    // Repeated because the page or the flow may have gone during the second wait as well.
    if (!guard || pending.isCancelled() || pageGeneration != m_pageGeneration)
        co_return;
    apply(PermissionEvent::of(works ? PermissionEvent::Type::CaptureSucceeded : PermissionEvent::Type::CaptureFailed));
}

void PermissionFlow::close()
{
    // Page timers and a running capture check become stale here, so none can apply an event while
    // the panel closes.
    ++m_pageGeneration;
    m_alertWatch.reset();
    hideTile();
    m_model.setCloseStartedAt(m_dependencies.clock.now());
    // Saved before the animation, so quitting during it does not bring the walk back.
    m_settings.setHasCompletedPermissions(true);
    m_settings.setPermissionStage(std::nullopt);
    const double delay
        = m_model.reduceMotion() ? 0 : PermissionTiming::closeHold + PermissionTiming::closeShrink;
    // Flow scope, so a page change cannot drop it. With reduced motion the delay is 0, but the
    // finish still goes through the scheduler.
    schedule(delay, TimerScope::Flow, [this] { finishClose(); });
    updateTicker();
}

void PermissionFlow::finishClose()
{
    m_presenter.removePanel();
    if (m_spotlitWindow && settingsInFront()) {
        // The user is still in the settings application: keep it lit until they leave.
        m_isLingering = true;
    } else {
        m_presenter.setScrim({ ScrimCommand::Remove {} });
    }
    setRunning(false);
    updateTicker();
    qCInfo(Log::session()) << "Permission panel closed";
    // A reopened walk reports through its own callback and skips both onFinished and the greeting.
    if (m_isReopened) {
        m_isReopened = false;
        if (onReopenFinished)
            onReopenFinished();
        return;
    }
    if (onFinished)
        onFinished();
    // A new walk begun before the delay is over drops the greeting.
    schedule(PermissionTiming::greetDelay, TimerScope::Flow, [this] { m_dependencies.greet(PanelCopy::greeting()); });
}

void PermissionFlow::hideTile()
{
    if (!m_isTileShown)
        return;
    m_presenter.hideTile();
    m_isTileShown = false;
}

void PermissionFlow::stopTicker()
{
    if (!m_ticker)
        return;
    m_ticker->cancel();
    // An empty token marks that no ticker is running.
    m_ticker.reset();
}

void PermissionFlow::schedule(double seconds, TimerScope scope, std::function<void()> action)
{
    detach(runLater(seconds, scope, std::move(action)), this, Log::session());
}

// The action is taken by value because it must survive the wait. A Page action saved at page
// generation 4 is dropped once the count is 5, while a Flow action still runs unless begin was
// called again.
QCoro::Task<void> PermissionFlow::runLater(double seconds, TimerScope scope, std::function<void()> action)
{
    QPointer guard { this };
    const int generation = m_generation;
    const int pageGeneration = m_pageGeneration;
    const CancelToken pending = m_pending;
    co_await m_dependencies.sleeper.sleep(milliseconds(seconds), pending);
    // The guard comes first: the other checks read members, and the action may use the flow.
    if (!guard || pending.isCancelled() || generation != m_generation)
        co_return;
    if (scope == TimerScope::Page && pageGeneration != m_pageGeneration)
        co_return;
    action();
}

QCoro::Task<void> PermissionFlow::runTicker(CancelToken stop)
{
    QPointer guard { this };
    // Held as a local reference, so the loop does not reach through the flow to sleep again after
    // a tick.
    Sleeper& sleeper = m_dependencies.sleeper;
    while (true) {
        // Sleeps before the first tick, so starting the ticker never runs a tick at once.
        co_await sleeper.sleep(milliseconds(PermissionTiming::poll), stop);
        if (!guard || stop.isCancelled())
            co_return;
        tick();
    }
}

} // namespace velkin
