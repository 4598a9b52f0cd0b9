#include "Core/Microphone/MicrophoneStallWatch.h"

namespace velkin {

MicrophoneStallWatch::MicrophoneStallWatch(TimePoint startedAt, bool isBuiltIn)
    : m_checksZeros(isBuiltIn)
    , m_startedAt(startedAt)
    , m_lastSound(startedAt)
{
}

void MicrophoneStallWatch::heard(bool hasSound, TimePoint at)
{
    m_lastBuffer = at;
    if (hasSound)
        m_lastSound = at;
}

bool MicrophoneStallWatch::isStalled(TimePoint at) const
{
    if (!m_lastBuffer)
        return at - m_startedAt >= firstBufferLimit;
    if (at - *m_lastBuffer >= limit)
        return true;
    // A built-in microphone that hears only zeros stalls two seconds after
    // the start, or after its last real sample.
    return m_checksZeros && at - m_lastSound >= limit;
}

} // namespace velkin
