/*
 * Reports one microphone's level through a callback, turning each buffer of its stream into a
 * root-mean-square value.
 */
#include "Audio/MicrophoneMeter.h"

#include "Audio/AudioInputDevices.h"
#include "Audio/AudioLevel.h"

namespace velkin {

MicrophoneMeter::MicrophoneMeter(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    , m_stream(QStringLiteral("MicrophoneMeter"))
{
}

void MicrophoneMeter::start(std::function<void(double)> onLevel)
{
    m_stream.stop();
    // The wanted device is read at each start, so a new choice takes effect at the next one.
    const QString source = m_dependencies.devices.route(m_dependencies.deviceUID());
    m_stream.start(
        source, [onLevel = std::move(onLevel)](const AudioFrames& frames) { onLevel(AudioLevel::rootMeanSquareLevel(frames)); },
        {});
}

void MicrophoneMeter::stop()
{
    m_stream.stop();
}

} // namespace velkin
