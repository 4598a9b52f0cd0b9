#pragma once

#include "Core/AlwaysOn/OutputRouteReading.h"

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace velkin {

class PulseAudioClient;

// The route of the default output device (see AlwaysOnRules), read from the
// sound server, and word when it changes, so that always-on listening can be
// refused on speakers and turned off when the headphones go. Main thread.
class OutputRoute {
public:
    struct Dependencies {
        PulseAudioClient& pulse;
    };

    explicit OutputRoute(Dependencies dependencies);
    ~OutputRoute();

    // Nothing when there is no default output or no sound server.
    std::optional<OutputRouteReading> current() const;

    // Calls `onChange` on the main thread whenever the reading changes: the
    // default output changed, or its port did (headphones plugged in or out),
    // or it appeared or went. A second watch replaces the first.
    void watch(std::function<void()> onChange);
    // Does nothing when not watching.
    void stop();

private:
    PulseAudioClient& m_pulse;
    // The context of the server's change signals while watching.
    std::unique_ptr<QObject> m_watch;
    std::optional<OutputRouteReading> m_last;
};

} // namespace velkin
