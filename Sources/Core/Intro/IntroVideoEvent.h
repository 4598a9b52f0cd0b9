#pragma once

#include <optional>
#include <variant>

namespace velkin {

// What the intro video's window reports to the tour.
struct IntroVideoEvent {
    // The player can play; the media's duration in seconds when a positive,
    // finite one is known.
    struct Ready {
        std::optional<double> duration;
        bool operator==(const Ready&) const = default;
    };
    // The current playback time in seconds.
    struct Time {
        double seconds = 0;
        bool operator==(const Time&) const = default;
    };
    struct Ended {
        bool operator==(const Ended&) const = default;
    };
    struct Stalled {
        bool operator==(const Stalled&) const = default;
    };
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<Ready, Time, Ended, Stalled, Failed> value;

    bool operator==(const IntroVideoEvent&) const = default;
};

} // namespace velkin
