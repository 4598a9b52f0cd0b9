#include "Core/Wozzles/QuietDetector.h"

namespace velkin {

QuietDetector::QuietDetector(Probes probes)
    : m_probes(std::move(probes))
{
}

bool QuietDetector::isQuiet() const
{
    return isQuietIgnoringFocus() || m_probes.focused();
}

bool QuietDetector::isQuietIgnoringFocus() const
{
    return m_probes.microphoneInUse() || m_probes.cameraInUse() || m_probes.screenSharing();
}

} // namespace velkin
