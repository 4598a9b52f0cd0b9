#pragma once

#include <optional>

namespace velkin {

// A one-time entrance of a piece of the card: it fades in, grows from
// `fromScale` and rises `rise` points into place, fast at first and slowing
// to rest.
struct IntroEntrance {
    double delay = 0;
    double duration = 0;
    double fromScale = 1;
    double rise = 0;

    struct Pose {
        double opacity = 1;
        double scale = 1;
        // Downward, in points.
        double offset = 0;

        bool operator==(const Pose&) const = default;
    };

    // `elapsed` seconds after the entrance's start; without a start, the
    // final pose. Before the start (a clock set back) the first pose.
    Pose pose(std::optional<double> elapsed) const;
};

} // namespace velkin
