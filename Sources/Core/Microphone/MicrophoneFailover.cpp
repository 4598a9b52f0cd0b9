/*
 * Keeps one choice of replacement microphone across failures. switchAway() records the failed
 * device, asks MicrophoneFallback::pick() for another and reports the outcome to the event
 * handler; deviceUID() then answers that replacement until the saved setting changes. A non-empty
 * set of failed devices is also the sign that m_pickAtSwitch holds a setting to compare with.
 */
#include "Core/Microphone/MicrophoneFailover.h"

#include "Core/Microphone/MicrophoneFallback.h"

namespace velkin {

MicrophoneFailover::MicrophoneFailover(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

void MicrophoneFailover::setOnEvent(std::function<void(const Event&)> onEvent)
{
    m_onEvent = std::move(onEvent);
}

std::optional<QString> MicrophoneFailover::deviceUID()
{
    const std::optional<QString> saved = m_dependencies.savedUID();
    // The user has picked another microphone since the switch: their choice
    // wins and every failed device may be tried again.
    if (!m_excluded.isEmpty() && saved != m_pickAtSwitch)
        reset();
    return m_fallbackUID ? m_fallbackUID : saved;
}

std::optional<QString> MicrophoneFailover::switchAway(const InputDevice& failing)
{
    // A device reported a second time gets the answer already found, without another event.
    if (m_excluded.contains(failing.uid))
        return m_fallbackUID;
    // Taken at the first failure only, so later failures do not hide a change of the setting made
    // in between.
    if (m_excluded.isEmpty())
        m_pickAtSwitch = m_dependencies.savedUID();
    m_excluded.insert(failing.uid);

    const std::optional<InputDevice> pick
        = MicrophoneFallback::pick(failing.uid, m_dependencies.devices(), m_excluded);
    if (pick) {
        m_fallbackUID = pick->uid;
        if (m_onEvent)
            m_onEvent(Switched { failing.name, pick->name });
        return pick->uid;
    }
    m_fallbackUID.reset();
    if (m_onEvent)
        m_onEvent(NoMicrophone { failing.name });
    return std::nullopt;
}

void MicrophoneFailover::reset()
{
    m_fallbackUID.reset();
    m_excluded.clear();
    m_pickAtSwitch.reset();
}

} // namespace velkin
