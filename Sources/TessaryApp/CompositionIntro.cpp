/*
 * Builds the first run's intro on first use and hands over to the permission set-up once it ends.
 * The flow is made over its window controller, so asking for the flow also makes the windows, and
 * both are kept for later calls. The flow reaches sign-in, the attribution call and the intro bar
 * through the callbacks given here, and reports back through its own hooks. Its finish applies the
 * picked style and colour, then starts the permissions on the bar's display.
 */
#include "TessaryApp/Composition.h"

#include "Core/Account/SignInFailure.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/MotionPreference.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroWindowController.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "Overlay/OverlayController.h"
#include "Providers/ProfileClient.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkin {

namespace {

// The card shows a failed sign-in's sentence; the log keeps why.
void logSignIn(const SignInOutcome& outcome)
{
    // Each outcome has its own handler and there is no catch-all, so an outcome type added later
    // fails to compile until it is handled here. Success logs nothing.
    std::visit(Overloaded {
                   [](const SignInOutcome::Succeeded&) { },
                   [](const SignInOutcome::Cancelled&) {
                       // Without noquote the stream would put the text in quotation marks.
                       qCInfo(Log::session()).noquote() << QStringLiteral("Sign-in cancelled");
                   },
                   [](const SignInOutcome::Failed& failed) {
                       qCWarning(Log::session()).noquote()
                           << QStringLiteral("Sign-in failed: %1").arg(message(failed.failure));
                   },
               },
        outcome.value);
}

} // namespace

IntroWindowController& Composition::introWindows()
{
    if (m_introWindows)
        return *m_introWindows;
    // Made before the controller, whose isCompositing keeps a plain pointer to it: the watch must
    // live as long as the controller may ask.
    m_compositor = std::make_unique<CompositorWatch>();
    m_introWindows = std::make_unique<IntroWindowController>(IntroWindowController::Dependencies {
        .views = m_views,
        .clock = m_clock,
        .scrim = {
            .show = [this](double after, double fade) { scrim().show(after, fade); },
            .fadeOut = [this](double seconds) { scrim().fadeOut(seconds); },
            .remove = [this] { scrim().remove(); },
            .isUp = [this] { return scrim().isUp(); },
        },
        .isCompositing = [watch = m_compositor.get()] { return watch->isActive(); },
    });
    return *m_introWindows;
}

IntroFlow& Composition::intro()
{
    if (m_intro)
        return *m_intro;
    // Reads the primary screen's frame at every call, so a point is mapped by the screens as they
    // are then, not as they were when the flow was made.
    const auto desktopPoint = [](QPointF global) {
        return CoordinateMapper::desktopFromGlobal(global, DesktopScreens::primaryFrame());
    };
    m_intro = std::make_unique<IntroFlow>(m_environment.settings, introWindows(),
        IntroFlow::Dependencies {
            .sendAttribution = [root = QPointer(this)](AttributionSource source) -> QCoro::Task<void> {
                if (!root)
                    co_return;
                auto sending = ProfileClient(root->transport()).sendAttribution(source);
                co_await sending;
            },
            .signIn = [root = QPointer(this)]() -> QCoro::Task<SignInOutcome> {
                // With the composition gone the flow still gets an answer: a cancelled sign-in,
                // which is not logged.
                if (!root)
                    co_return SignInOutcome { SignInOutcome::Cancelled {} };
                auto signingIn = root->signIn();
                // The composition may go away during this wait, so nothing after it touches root.
                const SignInOutcome outcome = co_await signingIn;
                logSignIn(outcome);
                co_return outcome;
            },
            .showIntroBar = [this](quint32 display, const QString& hex) { notchWindows().showIntroBar(display, hex); },
            .hideIntroBar = [this] { notchWindows().hideIntroBar(); },
            // The flight runs between points of Qt's desktop, as the card's.
            .introBarBuddyCentre = [this, desktopPoint](quint32 display) -> std::optional<QPointF> {
                const std::optional<QPointF> centre = notchWindows().introBarBuddyCentre(display);
                // No centre stays no centre; only a real point is converted.
                return centre ? std::optional(desktopPoint(*centre)) : std::nullopt;
            },
            .isSignedIn = [this] { return isSignedIn(); },
            .fullName = [] { return userFullName(); },
            .reduceMotion = [&motion = motion()] { return motion.reducesMotion(); },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    m_intro->onSignedIn = [this] { signedInAgain(); };
    m_intro->onFinished = [this] { introFinished(); };
    m_intro->onRunningChanged = [this](bool) { firstRunRunningChanged(); };
    // The flow is the connection's context, so the connection ends with it and m_intro is not used
    // after that.
    connect(qGuiApp, &QGuiApplication::screenAdded, m_intro.get(), [this] { m_intro->screensChanged(); });
    return *m_intro;
}

// What the intro picked reaches every surface that draws the companion,
// and the permission set-up grows out of the intro bar the companion flew
// into, over the scrim the card left up.
void Composition::introFinished()
{
    applyStyle();
    m_notch->setColorHex(m_environment.settings.buddyColorHex());
    overlay().applySettings();
    const std::optional<quint32> display = intro().barDisplayID();
    // The display's number goes on as decimal text, 3 as "3"; without a bar display the set-up
    // starts with none named.
    permissions().start(display ? std::optional(QString::number(*display)) : std::nullopt);
}

} // namespace velkin
