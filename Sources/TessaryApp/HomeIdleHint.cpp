/*
 * Polls the pointer on a timer while home is open and hands each reading to IdleHint, which
 * decides when the caption is due. Activity changes arrive separately through setActivity: they
 * suppress the hint while the companion is busy, and end it once the companion listens or thinks
 * after the tour.
 */
#include "TessaryApp/HomeIdleHint.h"

#include "Core/Input/ShortcutHints.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Home/Notch/NotchDesktop.h"
#include "Home/NotchState.h"

#include <chrono>

namespace velkin {

namespace {

constexpr std::chrono::milliseconds sampleInterval { 100 };

bool isTourDone(const NotchState& state)
{
    return state.hasFinishedHomeTour() && !state.isHomeTourRunning();
}

} // namespace

HomeIdleHint::HomeIdleHint(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_hint(m_dependencies.settings.hasFinishedIdleHint())
{
    m_timer.setInterval(sampleInterval);
    connect(&m_timer, &QTimer::timeout, this, &HomeIdleHint::sample);
}

void HomeIdleHint::start()
{
    if (m_timer.isActive() || m_hint.isFinished())
        return;
    m_timer.start();
}

void HomeIdleHint::stop()
{
    m_timer.stop();
}

void HomeIdleHint::sample()
{
    const NotchState& state = m_dependencies.state;
    // The timer keeps running during the tour, so sampling takes effect by itself when the tour
    // ends with home still open.
    if (!isTourDone(state))
        return;
    const QPointF pointer = m_dependencies.desktop.mouseLocation();
    const std::optional<QRectF> home = m_dependencies.homeFrame();
    // A closed home has no frame, which counts as the pointer being elsewhere.
    const bool isOverHome = home && home->contains(pointer);
    const bool isTyping = state.composerMode() == NotchState::ComposerMode::Text
        || m_dependencies.desktop.textFieldHasFocus();
    const bool isSuppressed = m_activity != BuddyMode::followingCursor() || isTyping;
    if (m_hint.update(pointer, isOverHome, isSuppressed, m_dependencies.clock.now()))
        m_dependencies.caption(ShortcutHints::idleHint(state.binding(ShortcutAction::PushToTalk)));
}

void HomeIdleHint::setActivity(const BuddyMode& mode)
{
    m_activity = mode;
    const bool asked = mode == BuddyMode::listening() || mode == BuddyMode::thinking();
    // Listening or thinking before the tour is done leaves the hint unfinished, so it can still
    // appear afterwards.
    if (!asked || !isTourDone(m_dependencies.state))
        return;
    m_hint.finish();
    m_dependencies.settings.setHasFinishedIdleHint(true);
    m_timer.stop();
}

} // namespace velkin
