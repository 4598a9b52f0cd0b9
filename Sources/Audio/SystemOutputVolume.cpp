/*
 * Reads the default output's mute switch and volume through the sound server, and makes the output
 * audible again on request. Both operations look up the default sink anew, so they follow a change
 * of device, and do nothing when there is none.
 */
#include "Audio/SystemOutputVolume.h"

#include "Audio/PulseAudioClient.h"
#include "Core/Support/Log.h"

#include <algorithm>

namespace velkin {

namespace {

std::optional<PulseSink> defaultSink(PulseAudioClient& pulse)
{
    const auto server = pulse.serverInfo();
    if (!server || server->defaultSinkName.isEmpty())
        return std::nullopt;
    return pulse.sink(server->defaultSinkName);
}

OutputLevel level(const PulseSink& sink)
{
    // A sink without channels keeps the level's initial volume, since it has none to report.
    OutputLevel level { .isMuted = sink.isMuted };
    // The server allows volumes above normal; the level stops at 1.
    if (sink.channelCount > 0)
        level.volume = std::clamp(sink.volume, 0.0f, 1.0f);
    return level;
}

} // namespace

SystemOutputVolume::SystemOutputVolume(Dependencies dependencies)
    : m_pulse(dependencies.pulse)
{
}

std::optional<OutputLevel> SystemOutputVolume::current() const
{
    const auto sink = defaultSink(m_pulse);
    if (!sink)
        return std::nullopt;
    return level(*sink);
}

void SystemOutputVolume::unmute() const
{
    const auto sink = defaultSink(m_pulse);
    if (!sink)
        return;
    const OutputLevel before = level(*sink);
    if (before.isMuted)
        m_pulse.setSinkMute(sink->name, false);
    // Worked out from the level read before the mute was cleared; an unchanged volume is not
    // written again.
    const std::optional<float> after = before.volumeAfterUnmute();
    if (after && after != before.volume)
        m_pulse.setSinkVolume(sink->name, sink->channelCount, *after);
    qCInfo(Log::audio()) << "Unmuted the output";
}

} // namespace velkin
