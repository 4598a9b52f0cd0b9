#include "Audio/MicrophoneMeter.h"

#include "Audio/AudioInputDevices.h"
#include "Audio/AudioLevel.h"
#include "Core/Support/Log.h"

namespace velkin {

MicrophoneMeter::MicrophoneMeter(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    , m_stream(QStringLiteral("MicrophoneMeter"))
{
}

void MicrophoneMeter::start(std::function<void(double)> onLevel)
{
    m_stream.stop();
    const QString source = m_dependencies.devices.route(m_dependencies.deviceUID());
    const int sampleRate = m_stream.start(
        source, [onLevel = std::move(onLevel)](const AudioFrames& frames) { onLevel(AudioLevel::rootMeanSquareLevel(frames)); },
        {});
    qCDebug(Log::audio()).noquote() << QStringLiteral("Meter started at %1 Hz").arg(sampleRate);
}

void MicrophoneMeter::stop()
{
    m_stream.stop();
}

} // namespace velkin
