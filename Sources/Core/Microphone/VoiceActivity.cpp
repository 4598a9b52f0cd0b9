#include "Core/Microphone/VoiceActivity.h"

#include <algorithm>

namespace velkin {

namespace {

bool reached(std::chrono::steady_clock::duration elapsed, std::chrono::steady_clock::duration length)
{
    return elapsed >= length - VoiceActivity::tolerance;
}

} // namespace

std::optional<VoiceActivity::Event> VoiceActivity::update(double level, TimePoint at)
{
    if (!m_isSpeaking)
        updateFloor(level, at);
    const bool loud = level > threshold();

    if (!m_isSpeaking) {
        if (!loud) {
            m_loudSince.reset();
            return std::nullopt;
        }
        if (!m_loudSince)
            m_loudSince = at;
        if (!reached(at - *m_loudSince, startSeconds))
            return std::nullopt;
        m_isSpeaking = true;
        m_startedAt = at;
        // The run counts from its first loud sample.
        m_loudRunStart = m_loudSince;
        m_quietSince.reset();
        m_sustainedReported = false;
        return Event::Started;
    }

    if (loud) {
        m_quietSince.reset();
        if (!m_loudRunStart)
            m_loudRunStart = at;
    } else {
        if (!m_quietSince)
            m_quietSince = at;
        m_loudRunStart.reset();
    }
    if (m_quietSince && reached(at - *m_quietSince, endSilenceSeconds)) {
        reset();
        return Event::Ended;
    }
    if (m_startedAt && at - *m_startedAt >= maximumSeconds) {
        reset();
        return Event::Ended;
    }
    if (!m_sustainedReported && m_loudRunStart && reached(at - *m_loudRunStart, sustainSeconds)) {
        m_sustainedReported = true;
        return Event::Sustained;
    }
    return std::nullopt;
}

void VoiceActivity::reset()
{
    m_isSpeaking = false;
    m_loudSince.reset();
    m_loudRunStart.reset();
    m_quietSince.reset();
    m_startedAt.reset();
    m_sustainedReported = false;
}

void VoiceActivity::updateFloor(double level, TimePoint at)
{
    m_recent.append({ level, at });
    // A sample exactly one window old stays.
    m_recent.removeIf([at](const Sample& sample) { return at - sample.at > floorWindow; });
    const double quietest = std::min_element(m_recent.cbegin(), m_recent.cend(), [](const Sample& a, const Sample& b) {
        return a.level < b.level;
    })->level;
    // Drops at once to a quieter sample; climbs slowly, so a steady noise
    // becomes the floor only gradually.
    m_floor = m_floor ? std::min(quietest, *m_floor + floorRise) : quietest;
}

double VoiceActivity::threshold() const
{
    return m_floor ? std::max(lowestThreshold, floorFactor * *m_floor) : lowestThreshold;
}

} // namespace velkin
