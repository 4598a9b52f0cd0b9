#include "Audio/AudioInputDevices.h"

#include "Audio/PulseAudioClient.h"
#include "Audio/PulseDeviceRules.h"
#include "Core/Support/Log.h"

#include <algorithm>

namespace velkin {

AudioInputDevices::AudioInputDevices(Dependencies dependencies)
    : m_pulse(dependencies.pulse)
{
}

QList<InputDevice> AudioInputDevices::all() const
{
    QList<InputDevice> devices;
    const auto sources = m_pulse.sources();
    for (const PulseSource& source : sources.value_or(QList<PulseSource>())) {
        if (!source.isMonitor)
            devices.append(PulseDeviceRules::inputDevice(source));
    }
    return devices;
}

std::optional<bool> AudioInputDevices::offersInput() const
{
    const auto sources = m_pulse.sources();
    if (!sources)
        return std::nullopt;
    return std::any_of(sources->begin(), sources->end(), [](const PulseSource& source) { return !source.isMonitor; });
}

std::optional<InputDevice> AudioInputDevices::systemDefault() const
{
    const auto server = m_pulse.serverInfo();
    const auto sources = m_pulse.sources();
    if (!server || !sources)
        return std::nullopt;
    // A server without a microphone names a monitor its default source.
    for (const PulseSource& source : *sources) {
        if (source.name == server->defaultSourceName && !source.isMonitor)
            return PulseDeviceRules::inputDevice(source);
    }
    return std::nullopt;
}

std::optional<InputDevice> AudioInputDevices::resolved(const std::optional<QString>& savedUID) const
{
    return InputDeviceChoice::resolve(savedUID, all(), systemDefault());
}

QString AudioInputDevices::route(const std::optional<QString>& uid) const
{
    // Only a device the server lists right now is opened: the server would
    // take a recording of one that has just gone to its default input.
    const QList<InputDevice> present = all();
    const auto isPresent = [&present](const QString& wanted) {
        return std::any_of(present.cbegin(), present.cend(), [&wanted](const InputDevice& d) { return d.uid == wanted; });
    };
    if (uid) {
        if (isPresent(*uid))
            return *uid;
        qCWarning(Log::audio()).noquote() << QStringLiteral("Could not route the mic to %1: it is not there").arg(*uid);
    }
    const auto fallback = systemDefault();
    if (!fallback || !isPresent(fallback->uid))
        return {};
    return fallback->uid;
}

std::unique_ptr<QObject> AudioInputDevices::observeChanges(std::function<void()> onChange) const
{
    struct Snapshot {
        QList<InputDevice> devices;
        std::optional<InputDevice> systemDefault;
        bool operator==(const Snapshot&) const = default;
    };
    auto token = std::make_unique<QObject>();
    auto last = std::make_shared<Snapshot>(Snapshot { all(), systemDefault() });
    // The server also reports volume changes and sinks coming and going;
    // only a changed list or default is passed on.
    const auto check = [this, last, onChange = std::move(onChange)] {
        Snapshot now { all(), systemDefault() };
        if (now == *last)
            return;
        *last = std::move(now);
        onChange();
    };
    QObject::connect(&m_pulse, &PulseAudioClient::sourcesChanged, token.get(), check);
    QObject::connect(&m_pulse, &PulseAudioClient::serverChanged, token.get(), check);
    return token;
}

} // namespace velkin
