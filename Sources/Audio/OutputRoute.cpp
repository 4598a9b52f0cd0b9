/*
 * Reads the default sink's route by name lookup in the sound server's client. While watching, both
 * of the client's signals lead to one check, which calls back only when the reading differs from
 * the last.
 */
#include "Audio/OutputRoute.h"

#include "Audio/PulseAudioClient.h"
#include "Audio/PulseDeviceRules.h"

namespace velkin {

OutputRoute::OutputRoute(Dependencies dependencies)
    : m_pulse(dependencies.pulse)
{
}

OutputRoute::~OutputRoute() = default;

std::optional<OutputRouteReading> OutputRoute::current() const
{
    const auto server = m_pulse.serverInfo();
    if (!server || server->defaultSinkName.isEmpty())
        return std::nullopt;
    const auto sink = m_pulse.sink(server->defaultSinkName);
    if (!sink)
        return std::nullopt;
    return PulseDeviceRules::routeReading(*sink);
}

void OutputRoute::watch(std::function<void()> onChange)
{
    stop();
    m_watch = std::make_unique<QObject>();
    // Taken as the baseline before connecting; without it, the first volume change would look like
    // a new route.
    m_last = current();
    // The server also reports volume changes and other devices; only a
    // changed reading is passed on.
    const auto check = [this, onChange = std::move(onChange)] {
        std::optional<OutputRouteReading> now = current();
        if (now == m_last)
            return;
        m_last = now;
        onChange();
    };
    QObject::connect(&m_pulse, &PulseAudioClient::sinksChanged, m_watch.get(), check);
    QObject::connect(&m_pulse, &PulseAudioClient::serverChanged, m_watch.get(), check);
}

void OutputRoute::stop()
{
    // Deleting the context object also breaks both connections made with it.
    m_watch.reset();
}

} // namespace velkin
