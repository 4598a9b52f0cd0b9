// The flow's work on every tick of its ticker, when the ticker runs, and
// drops of the drag tile.
#include "Onboarding/Permissions/PermissionFlow.h"

#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PermissionTiming.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

namespace velkin {

void PermissionFlow::tick()
{
    const QDateTime now = m_dependencies.clock.now();
    if (m_isRunning && !m_model.closeStartedAt()) {
        noticeLiveGrant(PermissionKind::Microphone);
        watchAlert(now);
        watchLateSettings();
    }
    watchSettings(now);
    updateTicker();
}

// Whether a tick has anything to look at that nothing announces: the front
// application, for the prompt's fate on a waiting page and for a late
// arrival in the settings application on an open step; the sound server's
// sources on the microphone's open step; the settings window while it is
// watched or lingered over. Every other page waits on a click, a timer, an
// answer or the desktop's word on accessibility.
bool PermissionFlow::ticksHaveWork() const
{
    if (m_isLingering)
        return true;
    if (!m_isRunning)
        return false;
    if (m_isWatchingSettings)
        return true;
    const PermissionPage& current = m_progress.page;
    if (m_model.closeStartedAt() || !current.isStep())
        return false;
    if (current.phase() == StepPhase::Waiting)
        return m_alertWatch.has_value();
    return current.phase() == StepPhase::Open;
}

void PermissionFlow::updateTicker()
{
    if (!ticksHaveWork()) {
        stopTicker();
        return;
    }
    if (m_ticker)
        return;
    m_ticker = CancelToken();
    detach(runTicker(*m_ticker), this, Log::session());
}

bool PermissionFlow::settingsInFront() const
{
    return m_dependencies.frontmostBundleID() == AlertWatch::settingsBundleID();
}

// A grant made outside the panel: accessibility's on its step in any phase
// but granted, the microphone's on its open step only, since its request
// answers for it before. Screen Recording takes effect only after a restart.
void PermissionFlow::noticeLiveGrant(PermissionKind kind)
{
    const PermissionPage& current = m_progress.page;
    if (!current.isStep() || current.kind() != kind || current.phase() == StepPhase::Granted)
        return;
    if (kind == PermissionKind::Microphone && current.phase() != StepPhase::Open)
        return;
    if (m_dependencies.isGranted(kind))
        apply(PermissionEvent::granted(kind));
}

void PermissionFlow::accessibilityChanged()
{
    if (m_isRunning && !m_model.closeStartedAt())
        noticeLiveGrant(PermissionKind::Accessibility);
}

void PermissionFlow::watchAlert(const QDateTime& now)
{
    const PermissionPage& current = m_progress.page;
    if (!m_alertWatch || !current.isStep() || current.phase() != StepPhase::Waiting)
        return;
    const auto outcome = m_alertWatch->observe(m_dependencies.frontmostBundleID(), now);
    if (!outcome)
        return;
    m_alertWatch.reset();
    if (*outcome == AlertWatch::Outcome::SettingsOpened)
        openSettings(current.kind());
    apply(PermissionEvent::of(PermissionEvent::Type::WaitingEnded));
}

void PermissionFlow::watchLateSettings()
{
    const PermissionPage& current = m_progress.page;
    if (m_isWatchingSettings || m_alertWatch || !current.isStep() || current.phase() != StepPhase::Open)
        return;
    if (settingsInFront() && m_dependencies.settingsWindow())
        openSettings(current.kind());
}

void PermissionFlow::watchSettings(const QDateTime& now)
{
    if (!m_isWatchingSettings && !m_isLingering)
        return;
    const auto window = m_dependencies.settingsWindow();
    if (!window) {
        settingsWentAway();
        return;
    }
    if (m_isLingering) {
        if (!settingsInFront())
            endLingering();
        return;
    }
    if (m_spotlitWindow != window->number) {
        m_spotlitWindow = window->number;
        if (!m_settingsSeenAt)
            m_settingsSeenAt = now;
        if (m_placesNextSighting) {
            m_placesNextSighting = false;
            const auto visible = m_presenter.visibleFrame();
            if (m_panelFrame && visible) {
                m_dependencies.moveSettingsWindow(
                    SettingsPlacement::origin(window->frame.size(), *m_panelFrame, *visible));
            }
        }
        m_presenter.setScrim({ ScrimCommand::Spotlight { window->number, PermissionTiming::scrimSnapIn } });
    }
    // The window may just have moved.
    const auto moved = m_dependencies.settingsWindow();
    updateTile(moved ? moved->frame : window->frame, now);
}

void PermissionFlow::settingsWentAway()
{
    if (!m_spotlitWindow) {
        if (m_isLingering)
            endLingering();
        return;
    }
    m_spotlitWindow.reset();
    m_settingsSeenAt.reset();
    hideTile();
    if (m_isLingering) {
        endLingering();
        return;
    }
    const PermissionPage& current = m_progress.page;
    if (current.isStep() && current.phase() == StepPhase::Open) {
        // Keep watching: a window that comes back is lit again.
        m_presenter.setScrim({ ScrimCommand::FadeOut { PermissionTiming::scrimFadeOut } });
        return;
    }
    m_presenter.setScrim({ ScrimCommand::Dim {} });
    m_isWatchingSettings = false;
}

void PermissionFlow::endLingering()
{
    m_isLingering = false;
    m_spotlitWindow.reset();
    m_presenter.setScrim({ ScrimCommand::Remove {} });
}

void PermissionFlow::updateTile(const QRectF& settingsFrame, const QDateTime& now)
{
    const auto hint = PanelCopy::content(m_progress.page).tileHint;
    const auto secondsSince = [&now](const QDateTime& at) { return at.msecsTo(now) / 1000.0; };
    const bool settled = m_settingsSeenAt && secondsSince(*m_settingsSeenAt) >= PermissionTiming::tileDelay;
    const bool dropRested = !m_dropLandedAt || secondsSince(*m_dropLandedAt) >= PermissionTiming::tileReturn;
    if (hint && settled && dropRested && m_isRunning && !m_model.closeStartedAt()) {
        m_presenter.showTile(DragTileLayout::frame(settingsFrame), *hint);
        m_isTileShown = true;
        return;
    }
    hideTile();
}

void PermissionFlow::tileDropLanded(QPointF point)
{
    const auto window = m_dependencies.settingsWindow();
    if (!window || !window->frame.contains(point))
        return;
    m_dropLandedAt = m_dependencies.clock.now();
    hideTile();
    m_dependencies.showCursorBuddy();
}

} // namespace velkin
