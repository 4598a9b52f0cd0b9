#pragma once

#include "Core/Intro/IntroSpawn.h"

#include <QString>

#include <variant>

namespace velkin {

// What a cue of the intro video does when playback reaches it.
struct IntroCueKind {
    // Open this web page (http or https, with a host), its address as the
    // server wrote it.
    struct Open {
        QString url;
        bool operator==(const Open&) const = default;
    };
    // Create the starter agent described by the payload.
    struct Spawn {
        IntroSpawn spawn;
        bool operator==(const Spawn&) const = default;
    };
    // Run the pointing demo.
    struct Point {
        bool operator==(const Point&) const = default;
    };

    std::variant<Open, Spawn, Point> value;

    bool operator==(const IntroCueKind&) const = default;
};

// One timed cue: `at` seconds from the start of the video (finite, not
// negative).
struct IntroCue {
    double at = 0;
    IntroCueKind kind;

    bool operator==(const IntroCue&) const = default;
};

} // namespace velkin
