// The tour card's steps: the card's actions, the events they and the turns,
// levels, taps and the interview feed the progress, and what each change
// starts or stops.
#include "Onboarding/Tour/TourFlow.h"

#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Core/Tour/InterviewTiming.h"
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourLayout.h"
#include "Core/Tour/TourTiming.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

// A click this soon after a step changed or showed is taken as a double click
// that landed on the new step, and ignored.
constexpr double clickGuard = 0.35;
// After a closing line that could not be spoken.
constexpr double unspokenPause = 1.0;

} // namespace

void TourFlow::handle(const TourAction& action)
{
    // Clicks count only while the card is up; once the finale has begun, or before the card opens,
    // they are dropped here.
    if (m_phase != Phase::Card)
        return;
    using Kind = TourAction::Kind;
    using Event = TourEvent::Kind;
    switch (action.kind) {
    case Kind::ContinueTapped:
    case Kind::Back:
    case Kind::Skip:
    case Kind::ShowMe:
        // Only these four clicks can change the step, so only they wait out the guard. The sound,
        // microphone and interview controls answer at once.
        if (isTooSoon())
            return;
        apply(TourEvent::of(action.kind == Kind::ContinueTapped ? Event::ContinueClicked
                : action.kind == Kind::Back                     ? Event::BackClicked
                : action.kind == Kind::Skip                     ? Event::SkipClicked
                                                                : Event::ShowMeClicked));
        return;
    case Kind::ToggleSound: {
        const bool muted = !m_dependencies.isSpeechMuted();
        m_dependencies.setSpeechMuted(muted);
        m_model.setSpeechMuted(muted);
        return;
    }
    case Kind::OpenMicMenu: {
        const std::optional<InputDevice> current = m_dependencies.currentInputDevice();
        // The menu may report its choice after this flow is destroyed, so the callback holds a
        // guarded pointer and does nothing then.
        m_presenter.showMicMenu(m_dependencies.inputDevices(),
            current ? std::optional(current->uid) : std::nullopt, [guard = QPointer(this)](const QString& uid) {
                if (guard)
                    guard->micChosen(uid);
            });
        return;
    }
    // The progress moves to the new step before the card shows it, so a late click on the
    // interview card while it is being left is dropped here.
    case Kind::Interview:
        if (m_progress.step == TourStep::Interview)
            m_dependencies.interviewAction(action.interview);
        return;
    }
}

// Measures from the later of two moments: when the step changed and when the card showed it. For a
// step shown at 10.20 s, a click at 10.50 s is 300 ms old and ignored, while one at 10.55 s
// reaches 350 ms and counts. With neither moment known, no click is too soon.
bool TourFlow::isTooSoon() const
{
    std::optional<QDateTime> latest = m_model.stepShownAt();
    if (m_stepSwitchedAt && (!latest || *m_stepSwitchedAt > *latest))
        latest = m_stepSwitchedAt;
    return latest && latest->msecsTo(m_dependencies.clock.now()) < std::llround(clickGuard * 1000);
}

// Tries the event on a copy of the progress, so a refused event leaves the flow and the card as
// they were. An accepted one leads to the finale, to another step, or to an update within the same
// step, checked in that order.
void TourFlow::apply(const TourEvent& event)
{
    TourProgress next = m_progress;
    if (!next.apply(event))
        return;
    if (next.isFinished) {
        m_progress = next;
        finale();
        return;
    }
    if (next.step != m_progress.step) {
        changeStep(m_progress.step, next);
        return;
    }
    m_progress = next;
    m_model.setProgress(m_progress);
    // Reached only when the step stayed the same, so these reactions belong to the step on show.
    switch (event.kind) {
    case TourEvent::Kind::VoiceDetected:
        m_dependencies.caption(TourCopy::loudAndClear());
        break;
    case TourEvent::Kind::DoubleTapped:
        startTypeDemo();
        break;
    case TourEvent::Kind::TurnFinished:
        // Another outcome has already been stored in the progress above; it just earns no caption.
        if (event.outcome != TurnOutcome::Replied)
            break;
        if (m_progress.step == TourStep::Circle)
            m_dependencies.caption(TourCopy::exactlyMarked());
        else if (m_progress.step == TourStep::Talk)
            m_dependencies.caption(TourCopy::niceToMeetYou());
        break;
    default:
        break;
    }
}

// Ends the old step's work before the new step begins. The step generation goes up first, so that
// meter levels, interview events and step delays of the old step are stale before anything is
// cancelled. The leaving flag makes turnEnded ignore a turn that cancelTurn ends during this call.
void TourFlow::changeStep(TourStep from, const TourProgress& next)
{
    ++m_stepGeneration;
    m_stepSwitchedAt = m_dependencies.clock.now();
    m_isLeavingStep = true;
    // A turn still running belongs to the step being left; what it reports
    // while the step changes counts for neither.
    const bool hadHotkey = m_progress.hotkeyEnabled();
    // The hotkey state is read before the progress is replaced, as it describes the step being
    // left. Leaving Draw gives the companion a set flight time home; other steps use the default.
    if (hadHotkey || m_dependencies.isTurnActive())
        m_dependencies.cancelTurn(from == TourStep::Draw ? std::optional(TourTiming::returnSnap) : std::nullopt);
    if (from == TourStep::Interview)
        m_dependencies.cancelInterview();
    if (m_typeDemo == TypeDemo::BoxOpen)
        m_dependencies.closeTextBox();
    m_typeDemo = TypeDemo::None;
    if (m_isMeterOn)
        stopMeter();
    m_progress = next;
    qCInfo(Log::session()).noquote() << QStringLiteral("Tour: step %1").arg(TourSteps::index(next.step));
    // The card shows the old step until the header has switched.
    schedule(m_model.reduceMotion() ? 0 : TourTiming::headerSwitch, TimerScope::Step, [this, from] { slideDots(from); });
    m_isLeavingStep = false;
}

// Runs once the header has switched and hands the new step to the card. The dots' ends and start
// time go in before the progress, since each setter can notify the card on its own. The step's own
// work starts last, when the card already shows it.
void TourFlow::slideDots(TourStep from)
{
    const QDateTime now = m_dependencies.clock.now();
    m_model.setDotFrom(TourSteps::index(from));
    m_model.setDotTo(TourSteps::index(m_progress.step));
    m_model.setDotSlideStartedAt(now);
    m_model.setProgress(m_progress);
    m_model.setStepShownAt(now);
    const bool wide = m_progress.step == TourStep::Interview;
    // Only the interview has the wide card, so the window is resized just on entering or leaving
    // it: Talk to Interview resizes once, Draw to Circle not at all.
    if (wide != m_cardIsWide) {
        m_cardIsWide = wide;
        m_presenter.setCardSize(TourLayout::cardSizeFor(m_progress.step));
    }
    enteredStep();
}

// The other steps start nothing on entry and wait for clicks, turns or taps.
void TourFlow::enteredStep()
{
    if (m_progress.step == TourStep::MicTest)
        startMeter();
    else if (m_progress.step == TourStep::Interview)
        startInterview();
}

void TourFlow::refreshMicName()
{
    const std::optional<InputDevice> device = m_dependencies.currentInputDevice();
    m_model.setMicName(device ? device->name : QString());
}

void TourFlow::startMeter()
{
    const int stepGeneration = m_stepGeneration;
    refreshMicName();
    // The callback remembers the step generation, so levels still arriving after a step change are
    // dropped. A failed start leaves the meter marked as off and shows the failure on the card.
    m_isMeterOn = m_dependencies.startMeter([guard = QPointer(this), stepGeneration](double rms) {
        if (guard && guard->m_stepGeneration == stepGeneration)
            guard->levelReceived(rms);
    });
    m_model.setMicFailed(!m_isMeterOn);
}

void TourFlow::stopMeter()
{
    m_isMeterOn = false;
    m_dependencies.stopMeter();
}

void TourFlow::levelReceived(double rms)
{
    const QDateTime now = m_dependencies.clock.now();
    // The bars keep moving with each level, also after the check has passed.
    m_model.feedLevel(rms, now);
    // The check passes once per tour.
    if (m_voiceCheck.observe(rms, now))
        apply(TourEvent::of(TourEvent::Kind::VoiceDetected));
}

// A running meter is stopped and started again so that it follows the device now in use; one that
// failed to start gets another try.
void TourFlow::restartMeterOnTest()
{
    if (m_phase != Phase::Card || m_progress.step != TourStep::MicTest)
        return;
    if (m_isMeterOn)
        stopMeter();
    startMeter();
}

void TourFlow::micChosen(const QString& uid)
{
    // Selecting comes first, because the name and the restarted meter both go by the current
    // device.
    m_dependencies.selectInputDevice(uid);
    refreshMicName();
    restartMeterOnTest();
}

void TourFlow::inputDevicesChanged()
{
    refreshMicName();
    restartMeterOnTest();
}

void TourFlow::turnEnded(TurnOutcome outcome)
{
    if (m_phase != Phase::Card || m_isLeavingStep)
        return;
    // Whatever its outcome, the turn from the typed text ends the demonstration and is not passed
    // to the progress.
    if (m_typeDemo == TypeDemo::WaitingForTurn) {
        finishTypeDemo();
        return;
    }
    // The drawing stays a moment before the step counts as done.
    if (m_progress.step == TourStep::Draw && outcome == TurnOutcome::Replied
        && !m_progress.done.contains(TourStep::Draw)) {
        // Being step work, the delayed event lapses if the user moves on first. Once Draw is done,
        // later replies go straight through.
        schedule(TourTiming::drawUnlockDelay, TimerScope::Step,
            [this] { apply(TourEvent::turnFinished(TurnOutcome::Replied)); });
        return;
    }
    apply(TourEvent::turnFinished(outcome));
}

void TourFlow::doubleTapped()
{
    if (m_phase != Phase::Card)
        return;
    // A second double tap closes the demonstration's box.
    if (m_progress.step == TourStep::Type && m_typeDemo == TypeDemo::BoxOpen) {
        // The demonstration's state is left alone here; textBoxClosed moves it on.
        m_dependencies.closeTextBox();
        return;
    }
    apply(TourEvent::of(TourEvent::Kind::DoubleTapped));
}

void TourFlow::startTypeDemo()
{
    m_typeDemo = TypeDemo::BoxOpen;
    m_dependencies.openTextBox(m_cardDisplayID);
    // The box closes by itself only if it is still open and empty when the delay ends; a draft
    // keeps it open.
    schedule(TourTiming::typeBoxHold, TimerScope::Step, [this] {
        if (m_typeDemo == TypeDemo::BoxOpen && !m_dependencies.textBoxHasDraft())
            m_dependencies.closeTextBox();
    });
}

// Reacts only while the box counts as open, so a repeated report cannot end the demonstration
// twice. With a turn running, turnEnded finishes it later.
void TourFlow::textBoxClosed()
{
    if (m_phase != Phase::Card || m_progress.step != TourStep::Type || m_typeDemo != TypeDemo::BoxOpen)
        return;
    // What was typed is on its way: the demonstration ends with that turn.
    if (m_dependencies.isTurnActive())
        m_typeDemo = TypeDemo::WaitingForTurn;
    else
        finishTypeDemo();
}

void TourFlow::finishTypeDemo()
{
    m_typeDemo = TypeDemo::Finished;
    m_dependencies.caption(TourCopy::foundIt());
    schedule(TourTiming::typeAdvance, TimerScope::Step,
        [this] { apply(TourEvent::of(TourEvent::Kind::TypeDemoFinished)); });
}

void TourFlow::startInterview()
{
    const int stepGeneration = m_stepGeneration;
    // The card is reset before the interview starts, so its first event meets an empty state.
    m_model.interview()->reset(m_dependencies.clock.now());
    m_dependencies.startInterview([guard = QPointer(this), stepGeneration](const InterviewEvent& event) {
        if (guard && guard->m_stepGeneration == stepGeneration && guard->m_progress.step == TourStep::Interview)
            guard->interviewEvent(event);
    });
}

void TourFlow::interviewEvent(const InterviewEvent& event)
{
    const QDateTime now = m_dependencies.clock.now();
    m_model.interview()->apply(event, now);
    if (std::holds_alternative<InterviewEvent::Finished>(event.value)) {
        schedule(InterviewTiming::advanceAfterDone, TimerScope::Step,
            [this] { apply(TourEvent::of(TourEvent::Kind::InterviewFinished)); });
    } else if (std::holds_alternative<InterviewEvent::ClearBubbles>(event.value)) {
        // The clear is finished with the time it began, not the time the delay runs out.
        schedule(InterviewTiming::stackClear, TimerScope::Step, [this, now] { m_model.interview()->finishClear(now); });
    }
}

void TourFlow::listeningBlocked(const QList<PermissionKind>& missing)
{
    // Gives one caption per visit to a step. At generation 3 the first call stores 3 and later
    // calls return; after a step change makes it 4, the caption may show again.
    if (m_phase != Phase::Card || m_blockedCaptionGeneration == m_stepGeneration)
        return;
    m_blockedCaptionGeneration = m_stepGeneration;
    m_dependencies.caption(TourCopy::blocked(missing));
}

// Leaving the Card phase first shuts out further clicks, taps and turn ends. What follows belongs
// to no step, so its delays are tied to the whole tour.
void TourFlow::finale()
{
    m_phase = Phase::Finale;
    ++m_stepGeneration;
    qCInfo(Log::session()) << "Tour: finale";
    if (m_isMeterOn)
        stopMeter();
    m_presenter.fadeOutCard(TourTiming::cardFadeOut);
    schedule(TourTiming::cardFadeOut, TimerScope::Flow, [this] { m_presenter.removeCard(); });
    schedule(TourTiming::cardFadeOut + TourTiming::finalePause, TimerScope::Flow,
        [this] { detach(closingLine(), this, Log::session()); });
}

// Copies the tour's generation and token before waiting, because a new tour may replace both
// meanwhile. After each wait the guard is tested first, as the flow itself may be gone and its
// members must not be touched.
QCoro::Task<void> TourFlow::closingLine()
{
    QPointer guard { this };
    const int generation = m_generation;
    const CancelToken pending = m_pending;
    auto speaking = m_dependencies.speakLine(TourCopy::finaleLine());
    const bool spoken = co_await speaking;
    if (!guard || pending.isCancelled() || generation != m_generation)
        co_return;
    // A line that was not played is replaced by a pause of 1000 ms, so the tour does not end
    // abruptly; the token cuts the pause short.
    if (!spoken)
        co_await m_dependencies.sleeper.sleep(std::chrono::milliseconds(std::llround(unspokenPause * 1000)), pending);
    if (!guard || pending.isCancelled() || generation != m_generation)
        co_return;
    finish();
}

} // namespace velkin
