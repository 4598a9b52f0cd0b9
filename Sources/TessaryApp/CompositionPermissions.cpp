// The first run's shared scrim and the permission set-up: its panel window,
// what each of the flow's dependencies reaches, and when the set-up comes
// back for a permission revoked later.

#include "TessaryApp/Composition.h"

#include "Capture/ScreenCaptureService.h"
#include "Core/Contracts/PermissionChecking.h"
#include "Core/Permissions/AlertWatch.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Desktop/MotionPreference.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/PermissionPanelWindowController.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "Onboarding/Permissions/SettingsWindowMover.h"
#include "Onboarding/Permissions/SettingsWindowWatcher.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Overlay/OverlayController.h"
#include "TessaryApp/FrontmostAppWatch.h"

#include <QDBusConnection>

namespace velkin {

// Builds the permission set-up on first use and joins it to the rest of the application through
// closures, so that the flow itself reaches neither the overlay, the notch nor the tour. Questions
// and requests go out through the flow's dependencies; its progress comes back through three
// callbacks set right after it is made. The running state gathered from the intro, this flow and
// the tour then decides whether the notch is suppressed and the companion shown. Accessibility
// takes its own path: an answer is stored in the root first and the flow is told afterwards.
ScrimController& Composition::scrim()
{
    if (!m_scrim)
        m_scrim = std::make_unique<ScrimController>(
            ScrimController::Dependencies { m_environment.helpersFolder, QDBusConnection::sessionBus() });
    return *m_scrim;
}

// Creates the flow on the first call and returns the same one until it is released. Code that only
// asks whether a set-up is running should test m_permissions, as isSettingUpPermissions does,
// because calling this builds the windows and the flow. The window controller is made first, since
// the flow is constructed with a reference to it.
PermissionFlow& Composition::permissions()
{
    if (m_permissions)
        return *m_permissions;
    m_permissionWindows = std::make_unique<PermissionPanelWindowController>(
        PermissionPanelWindowController::Dependencies { scrim(), m_views, m_clock });
    overlay();
    // The closures below can be called late, so they hold the root weakly: once it is destroyed
    // the pointer reads null and they do nothing or answer with an empty value. The checks are
    // captured by plain reference and have to outlive the flow.
    const QPointer root(this);
    PermissionChecking& checks = m_environment.permissions;
    m_permissions = std::make_unique<PermissionFlow>(m_environment.settings, *m_permissionWindows,
        PermissionFlow::Dependencies {
            .isGranted = [root, &checks](PermissionKind kind) {
                switch (kind) {
                case PermissionKind::Accessibility:
                    // Read again whenever the desktop says it changed, and
                    // the flow told (keepAccessibility): it never polls it.
                    return root && root->m_hasAccessibility;
                // Unlike Accessibility, this and the microphone are asked of the checks at each
                // call, so no stored answer has to be kept current for them.
                case PermissionKind::ScreenRecording:
                    return checks.hasScreenRecording();
                case PermissionKind::Microphone:
                    return checks.hasMicrophone();
                }
                return false;
            },
            .microphoneWasDenied = [&checks] { return checks.microphoneWasDenied(); },
            .request = [root, &checks](PermissionKind kind, std::function<void(bool)> completion) {
                // Only the microphone branch calls the completion. The outcome of an Accessibility
                // request reaches the flow through keepAccessibility, and that of a screen
                // recording request through a later isGranted.
                switch (kind) {
                case PermissionKind::Accessibility:
                    detach(checks.requestAccessibility(), root, Log::session());
                    return;
                case PermissionKind::ScreenRecording:
                    checks.requestScreenRecording();
                    return;
                case PermissionKind::Microphone:
                    detach(
                        [root, &checks, completion = std::move(completion)]() -> QCoro::Task<void> {
                            auto asking = checks.requestMicrophone();
                            const bool granted = co_await asking;
                            // The answer may arrive after the root and the flow it owns are gone,
                            // so the completion runs only while the root lives.
                            if (root)
                                completion(granted);
                        },
                        root, Log::session());
                    return;
                }
            },
            .openSettings = [&checks](PermissionKind kind) {
                switch (kind) {
                case PermissionKind::Accessibility:
                    checks.openAccessibilitySettings();
                    return;
                case PermissionKind::ScreenRecording:
                    checks.openScreenRecordingSettings();
                    return;
                case PermissionKind::Microphone:
                    checks.openMicrophoneSettings();
                    return;
                }
            },
            .verifyCapture = [root]() -> QCoro::Task<bool> {
                // The check passes only if a real capture returns at least one display. A missing
                // capture service, an empty list and a thrown error all count as false, so the
                // caller gets an answer rather than an exception.
                if (!root || !root->m_screenCapture)
                    co_return false;
                try {
                    auto capturing = root->m_screenCapture->captureAllDisplays();
                    const QList<DisplayCapture> captures = co_await capturing;
                    co_return !captures.isEmpty();
                } catch (...) {
                    qCWarning(Log::capture()).noquote() << QStringLiteral("The screen check's capture failed: %1")
                                                               .arg(errorText(std::current_exception()));
                    co_return false;
                }
            },
            .settingsWindow = [] { return SettingsWindowWatcher::current(); },
            .moveSettingsWindow = [](QPointF point) { return SettingsWindowMover::move(point); },
            .frontmostBundleID = [root] { return root ? root->frontmostAppID() : std::nullopt; },
            .introBarSize = [root](const QString& displayID) -> std::optional<QSizeF> {
                // toUInt returns 0 for text it cannot read, such as an empty string or "abc", so
                // the flag is needed to tell a failed reading from a display whose number is 0.
                bool isNumber = false;
                const quint32 display = displayID.toUInt(&isNumber);
                if (!root || !isNumber)
                    return std::nullopt;
                const auto frame = root->notchWindows().introBarFrame(display);
                return frame ? std::optional(frame->size()) : std::nullopt;
            },
            .hideIntroBar = [root] {
                if (root)
                    root->notchWindows().hideIntroBar();
            },
            .showCursorBuddy = [root] {
                if (root)
                    root->overlay().showAtCursor();
            },
            .greet = [root](const QString& text) {
                if (root)
                    root->overlay().greet(text);
            },
            .reduceMotion = [&motion = motion()] { return motion.reducesMotion(); },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    // The flag passed in is ignored: firstRunRunningChanged works out the state itself, because
    // the intro counts towards it too.
    m_permissions->onRunningChanged = [root](bool) {
        if (root)
            root->firstRunRunningChanged();
    };
    // "All set." hands over to the welcome tour, on the intro bar's display.
    m_permissions->onFinished = [root] {
        if (root)
            root->tour().start(root->m_intro ? root->m_intro->barDisplayID() : std::nullopt);
    };
    // A set-up that came back for a missing permission ends here without starting the tour; the
    // overlay only takes up the user's settings again.
    m_permissions->onReopenFinished = [root] {
        if (root)
            root->overlay().applySettings();
    };
    return *m_permissions;
}

bool Composition::isFirstRunRunning() const
{
    return (m_intro && m_intro->isRunning()) || isSettingUpPermissions();
}

bool Composition::isFirstRunOrTourRunning() const
{
    return isFirstRunRunning() || (m_tour && m_tour->isRunning());
}

bool Composition::isOnboarding() const
{
    return isFirstRunOrTourRunning() || m_notch->isHomeTourRunning();
}

// The companion waits in the card or the panel while either runs, and the
// notch stays shut through them and the welcome tour after them.
void Composition::firstRunRunningChanged()
{
    // The two conditions differ on purpose. With the intro and set-up over and the tour running,
    // this is false while the notch is still suppressed, so the companion already follows its
    // settings.
    const bool running = isFirstRunRunning();
    notchWindows().setSuppressed(isFirstRunOrTourRunning());
    refreshDockSoon();
    if (running)
        overlay().setVisible(false);
    else
        overlay().applySettings();
    // This method can be running inside the flow's own onRunningChanged, so the flow must not be
    // destroyed before the call returns.
    releaseFirstRunSoon();
}

// Accessibility is asked afresh, since a last answer may predate a change;
// the flows' running state is read after the answer, once the caller has
// returned.
void Composition::reopenPermissionsIfNeeded()
{
    auto reopening = [root = QPointer(this)]() -> QCoro::Task<void> {
        auto asking = root->m_environment.permissions.hasAccessibility();
        const bool accessibility = co_await asking;
        if (!root)
            co_return;
        // Stored before the checks below, so a flow that is already running hears the fresh answer
        // even when nothing is reopened.
        root->keepAccessibility(accessibility);
        if (root->isReadyToListen() || root->isFirstRunOrTourRunning())
            co_return;
        root->notchWindows().collapse();
        root->permissions().reopenForMissing();
    };
    detach(std::move(reopening), this, Log::session());
}

// The permission set-up's Accessibility step waits on this word of the
// desktop rather than on ticks of its own.
void Composition::keepAccessibility(bool granted)
{
    // The order matters: the flow's isGranted reads this member, so telling the flow first would
    // let it read the previous answer.
    m_hasAccessibility = granted;
    if (m_permissions)
        m_permissions->accessibilityChanged();
}

bool Composition::isSettingUpPermissions() const
{
    return m_permissions && m_permissions->isRunning();
}

std::optional<QString> Composition::frontmostAppID() const
{
    if (!m_frontmostApps)
        return std::nullopt;
    const std::optional<ComputerApp>& front = m_frontmostApps->frontmost();
    if (!front)
        return std::nullopt;
    // The settings application is recognised by its process, not its reported ID, and is given
    // under the one ID that AlertWatch uses for it.
    if (SettingsWindowWatcher::isSettingsProcess(front->pid))
        return AlertWatch::settingsBundleID();
    return front->bundleID;
}

} // namespace velkin
