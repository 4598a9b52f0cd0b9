/*
 * Builds and tears down the coordinator and holds small helpers its turns share: tests that
 * compare a stored generation with the current one, and calls that pass mode, level and visibility
 * to the displays.
 */
#include "Session/InteractionCoordinator.h"

namespace velkin {

InteractionCoordinator::InteractionCoordinator(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

InteractionCoordinator::~InteractionCoordinator()
{
    // Work still under way stops at its next check instead of touching a
    // coordinator that is gone.
    for (const auto* token : { &m_currentTurn, &m_transientHide, &m_annotationClear, &m_approvalExpiry }) {
        if (*token)
            (*token)->cancel();
    }
    if (m_listeningSetup)
        m_listeningSetup->audio->drop();
    m_dependencies.microphone.stop();
}

bool InteractionCoordinator::isActing() const
{
    // An empty mark equals no number, so this is false when nothing acts; a mark left by turn 4
    // stops counting once turn 5 begins.
    return m_actingGeneration == m_turnGeneration;
}

bool InteractionCoordinator::isSpeakingLine() const
{
    // The number stays current after the line has ended, until another turn begins, so the idle
    // check is what ends it.
    return m_speakingLineGeneration == m_turnGeneration && !m_state.isIdle();
}

void InteractionCoordinator::setActivity(const BuddyMode& mode)
{
    m_dependencies.overlay.setMode(mode);
    for (auto* display : m_dependencies.activityDisplays)
        display->setActivity(mode);
}

void InteractionCoordinator::setAudioLevel(double level)
{
    m_dependencies.overlay.setAudioLevel(level);
    for (auto* display : m_dependencies.activityDisplays)
        display->setAudioLevel(level);
}

void InteractionCoordinator::cancelHide()
{
    // The sleeping hide task holds its own copy of the token, so a reset alone would not stop it.
    if (m_transientHide)
        m_transientHide->cancel();
    m_transientHide.reset();
}

void InteractionCoordinator::showBuddyUnlessAlwaysVisible()
{
    if (!m_dependencies.buddyAlwaysVisible())
        m_dependencies.overlay.setVisible(true);
}

} // namespace velkin
