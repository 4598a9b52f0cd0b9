// The flow's work on every tick of its ticker, and drops of the drag tile.
#include "Onboarding/Permissions/PermissionFlow.h"

#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PermissionTiming.h"
#include "Core/Support/Clock.h"

namespace velkin {

void PermissionFlow::tick()
{
    const QDateTime now = m_dependencies.clock.now();
    if (m_isRunning && !m_model.closeStartedAt()) {
        noticeLiveGrants();
        watchAlert(now);
        watchLateSettings();
    }
    watchSettings(now);
}

bool PermissionFlow::settingsInFront() const
{
    return m_dependencies.frontmostBundleID() == AlertWatch::settingsBundleID();
}

void PermissionFlow::noticeLiveGrants()
{
    const PermissionPage& current = m_progress.page;
    if (!current.isStep() || current.phase() == StepPhase::Granted)
        return;
    // Screen Recording takes effect only after a restart, and the
    // microphone's request answers for it until its open step.
    const bool polled = current.kind() == PermissionKind::Accessibility
        || current.isStep(PermissionKind::Microphone, StepPhase::Open);
    if (polled && m_dependencies.isGranted(current.kind()))
        apply(PermissionEvent::granted(current.kind()));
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
    stopTicker();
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
