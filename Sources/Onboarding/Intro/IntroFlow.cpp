/*
 * Runs the intro as a loop of events: clicks and elapsed delays both enter through handle, the
 * model's state machine accepts or refuses them, and act carries out what an accepted one calls
 * for. Delays come back as events of their own, which is how one timed step leads to the next.
 * Waiting coroutines remember the generation they began in and give up once it has changed. Events
 * count only while the flow runs with its card on a screen. The full intro ends through launch and
 * finish, the sign-in-only card through endSignInOnly.
 */
#include "Onboarding/Intro/IntroFlow.h"

#include "Core/Intro/GreetingName.h"
#include "Core/Intro/IntroTiming.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Core/Support/Sleeper.h"
#include "Onboarding/Intro/IntroPresenting.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

using Kind = IntroEvent::Kind;

// Rounds to the nearest millisecond: 0.0016 seconds becomes 2, where a plain cast would give 1.
std::chrono::milliseconds milliseconds(double seconds) { return std::chrono::milliseconds(std::llround(seconds * 1000)); }

} // namespace

IntroFlow::IntroFlow(AppSettings& settings, IntroPresenting& presenter, Dependencies dependencies, QObject* parent)
    : QObject(parent), m_settings(settings), m_presenter(presenter), m_dependencies(std::move(dependencies))
{
    // The guard turns a late event into nothing once the flow has been destroyed.
    m_model.setSend([guard = QPointer(this)](const IntroEvent& event) {
        if (guard)
            guard->handle(event);
    });
}

IntroFlow::~IntroFlow() { m_pending.cancel(); }

bool IntroFlow::startIfNeeded()
{
    if (m_settings.hasCompletedIntro())
        return false;
    m_isSignInOnly = false;
    start(false);
    return true;
}

bool IntroFlow::startSignInOnly()
{
    // Both kinds of card share one model and one presenter, so starting here would wipe the
    // progress of the card that is up.
    if (m_isRunning)
        return false;
    m_isSignInOnly = true;
    start(true);
    return true;
}

void IntroFlow::bringToFront()
{
    if (m_isRunning && !m_isWaitingForScreen)
        m_presenter.bringToFront();
}

void IntroFlow::screensChanged()
{
    if (m_isWaitingForScreen)
        present();
}

void IntroFlow::start(bool returning)
{
    // Comes first, so that no delay left from an earlier run can act on the model after its reset.
    bumpGeneration();
    m_dependencies.hideIntroBar();
    const QString greeting = GreetingName::title(m_dependencies.fullName());
    m_model.reset(greeting, m_dependencies.reduceMotion(), m_dependencies.clock.now(), returning);
    // The flow counts as running even if present finds no screen; handle ignores events until one
    // turns up.
    setRunning(true);
    present();
}

void IntroFlow::present()
{
    m_displayID = m_presenter.present(m_model);
    // Without a screen the card waits for one rather than giving up: the
    // first run must not end with nothing shown and nothing to click.
    m_isWaitingForScreen = !m_displayID;
    if (m_isWaitingForScreen) {
        qCCritical(Log::session()) << "Intro not shown: no screen";
        return;
    }
    // The card's clicks are timed from when it is shown.
    m_model.setStepStartedAt(m_dependencies.clock.now());
    if (m_model.progress().isReturning) {
        qCInfo(Log::session()) << "Sign-in card shown";
        return;
    }
    // Only the full intro moves on by itself for a stored session; the sign-in-only card has
    // already returned above.
    if (m_dependencies.isSignedIn())
        schedule(Kind::AlreadySignedIn, IntroTiming::signedInAdvance);
    qCInfo(Log::session()) << "Intro started";
}

void IntroFlow::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    // Set before the callback, so a listener that asks isRunning gets the new value.
    m_isRunning = running;
    if (onRunningChanged)
        onRunningChanged(running);
}

// Holds back only clicks, so the flow's own delays pass at any time, as does a click when no start
// time is set. The limit itself is allowed: with a guard of 400 ms, a click after 399 ms is
// dropped and one after 400 ms counts.
bool IntroFlow::isTooSoon(const IntroEvent& event) const
{
    const std::optional<QDateTime>& stepStartedAt = m_model.stepStartedAt();
    return event.isClick() && stepStartedAt
        && stepStartedAt->msecsTo(m_dependencies.clock.now()) < milliseconds(IntroTiming::clickGuard).count();
}

void IntroFlow::handle(const IntroEvent& event)
{
    if (!m_isRunning || m_isWaitingForScreen || isTooSoon(event))
        return;
    // The session is checked again because it may have ended while the delay ran.
    if (event.kind == Kind::AlreadySignedIn && !m_dependencies.isSignedIn())
        return;
    const IntroProgress& progress = m_model.progress();
    // A user who already holds a session is not sent through the sign-in
    // again, except on the sign-in-only card, which exists to renew it.
    if (event.kind == Kind::SignIn && progress.step == IntroStep::Welcome && !progress.hasSignedIn
        && !progress.isSigningIn && !m_isSignInOnly && m_dependencies.isSignedIn()) {
        handle(IntroEvent::of(Kind::AlreadySignedIn));
        return;
    }
    // A copy, since apply changes the model's progress and the comparisons below need the old
    // values.
    const IntroProgress before = progress;
    if (!m_model.apply(event))
        return;
    // The picked look moves only when the pick did.
    if (m_model.progress().source != before.source || m_model.progress().colorHex != before.colorHex)
        m_model.setPickedAt(m_dependencies.clock.now());
    act(event);
    // Acting can end the flow, as a successful sign-in does on the sign-in-only card. The card is
    // closed by then and must not be given a new height.
    if (!m_isRunning || m_model.progress().step == before.step)
        return;
    m_model.setStepStartedAt(m_dependencies.clock.now());
    m_presenter.setCardHeight(m_model.progress().cardHeight());
}

void IntroFlow::act(const IntroEvent& event)
{
    switch (event.kind) {
    case Kind::PickSource:
        detach(sendAttribution(std::get<AttributionSource>(event.payload)), this, Log::session());
        schedule(Kind::SurveyDelayElapsed, IntroTiming::surveyAdvance);
        break;
    case Kind::PickStyle:
        m_settings.setBuddyStyle(BuddyStyles::toString(std::get<BuddyStyle>(event.payload)));
        m_model.setBlinkStart(m_dependencies.clock.now());
        break;
    // Starts a chain of two delays: the first brings ColourDelayElapsed, which starts the birth
    // and schedules BirthFinished.
    case Kind::PickColour:
        m_settings.setBuddyColorHex(std::get<QString>(event.payload));
        schedule(Kind::ColourDelayElapsed, IntroTiming::colourToBirth);
        break;
    case Kind::ColourDelayElapsed:
        m_model.setBirthStart(m_dependencies.clock.now());
        schedule(Kind::BirthFinished, IntroTiming::birthToHi);
        break;
    case Kind::GiveHome:
        detach(launch(), this, Log::session());
        break;
    case Kind::Back:
        // Drops the pending delays, and also the outcome of a sign-in still under way, as
        // runSignIn compares generations when it returns.
        bumpGeneration();
        break;
    case Kind::SignIn:
        // The sign-in starts only if the state machine really entered the signing-in state.
        if (m_model.progress().isSigningIn)
            detach(runSignIn(), this, Log::session());
        break;
    case Kind::SignInSucceeded:
        if (m_isSignInOnly)
            endSignInOnly();
        break;
    default:
        break;
    }
}

// The token ends the sleeps, while the number also catches work that takes no token, such as the
// sign-in. The token has to be replaced after cancelling, or every later delay would start out
// cancelled.
void IntroFlow::bumpGeneration()
{
    ++m_generation;
    m_pending.cancel();
    m_pending = CancelToken();
}

void IntroFlow::schedule(Kind kind, double seconds)
{
    detach(runLater(IntroEvent::of(kind), seconds), this, Log::session());
}

QCoro::Task<bool> IntroFlow::stillCurrentAfter(double seconds, int generation, CancelToken pending)
{
    QPointer guard { this };
    auto sleeping = m_dependencies.sleeper.sleep(milliseconds(seconds), pending);
    co_await sleeping;
    // The guard is tested first because m_generation may be read only while the flow still exists.
    co_return guard && !pending.isCancelled() && generation == m_generation;
}

QCoro::Task<void> IntroFlow::runLater(IntroEvent event, double seconds)
{
    auto waiting = stillCurrentAfter(seconds, m_generation, m_pending);
    const bool current = co_await waiting;
    if (current)
        handle(event);
}

QCoro::Task<void> IntroFlow::sendAttribution(AttributionSource source)
{
    // Not tied to the generation: going back does not withdraw an answer.
    try {
        auto sending = m_dependencies.sendAttribution(source);
        co_await sending;
    } catch (...) {
        // A failure is only logged; the intro moves on by its own delay whether or not the answer
        // was saved.
        qCInfo(Log::session()).noquote()
            << QStringLiteral("Attribution not saved: %1").arg(errorText(std::current_exception()));
    }
}

QCoro::Task<void> IntroFlow::runSignIn()
{
    QPointer guard { this };
    const int generation = m_generation;
    auto signingIn = m_dependencies.signIn();
    const SignInOutcome outcome = co_await signingIn;
    // An outcome that arrives after a step back, a restart or the end of the flow is dropped.
    if (!guard || generation != m_generation || !m_isRunning)
        co_return;
    handle(std::visit(Overloaded {
                          [](const SignInOutcome::Succeeded&) { return IntroEvent::of(Kind::SignInSucceeded); },
                          [](const SignInOutcome::Cancelled&) { return IntroEvent::of(Kind::SignInCancelled); },
                          [](const SignInOutcome::Failed& failed) { return IntroEvent::signInFailed(failed.failure); },
                      },
        outcome.value));
}

// Leaves the completed mark alone and does not call onFinished; both belong to the full intro.
void IntroFlow::endSignInOnly()
{
    bumpGeneration();
    m_presenter.close();
    qCInfo(Log::session()) << "Signed in again";
    // What follows a sign-in (routines and suggestions catching up) waits
    // while a first-run flow runs, so the card is over first.
    m_isSignInOnly = false;
    setRunning(false);
    if (onSignedIn)
        onSignedIn();
}

QCoro::Task<void> IntroFlow::launch()
{
    // Generation and token are taken once for the whole sequence, so a bump between two marks
    // stops all the later ones, including finish, and the intro is not marked as completed.
    const int generation = m_generation;
    const CancelToken pending = m_pending;
    m_model.setLaunchStart(m_dependencies.clock.now());
    // Each mark counts from the click.
    const std::pair<double, std::function<void()>> marks[] = {
        { IntroTiming::launchToFlight, [this] { startFlight(); } },
        { IntroTiming::cardFadeStart, [this] { m_presenter.fadeOutCard(); } },
        { IntroTiming::flightEnd, [this] { m_presenter.endFlight(); } },
        { IntroTiming::barShow,
            [this] {
                if (m_displayID)
                    m_dependencies.showIntroBar(*m_displayID, m_settings.buddyColorHex());
            } },
        { IntroTiming::finish, [this] { finish(); } },
    };
    double passed = 0;
    for (const auto& [at, act] : marks) {
        // Waits only for the rest of the way to the mark: with marks at 0.5 and 1.2 seconds, the
        // second wait is 0.7. The list must therefore stay in rising order.
        auto waiting = stillCurrentAfter(at - passed, generation, pending);
        const bool current = co_await waiting;
        if (!current)
            co_return;
        passed = at;
        act();
    }
}

// The companion leaves the card for the bar, unless motion is reduced or
// either end is unknown.
void IntroFlow::startFlight()
{
    const std::optional<QPointF> from = m_presenter.cardCentre();
    const std::optional<QPointF> to = m_displayID ? m_dependencies.introBarBuddyCentre(*m_displayID) : std::nullopt;
    if (m_model.reduceMotion() || !from || !to)
        return;
    // Hidden just before the flight starts, so the companion is not seen on the card and in the
    // air at once. When the flight is skipped it stays on the card.
    m_model.setCardBuddyHidden(true);
    m_presenter.startFlight(*from, *to, m_settings.buddyColorHex());
}

// Saves completion before any callback, so a startIfNeeded called from one returns false. Here
// onFinished runs while isRunning is still true, the reverse of the order in endSignInOnly.
void IntroFlow::finish()
{
    m_settings.setHasCompletedIntro(true);
    m_presenter.dismiss();
    qCInfo(Log::session()) << "Intro finished";
    if (onFinished)
        onFinished();
    setRunning(false);
}

} // namespace velkin
