#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Wozzles/WozzleIdentity.h"

#include <QString>

#include <optional>

namespace velkin {

// What a spawn cue of the intro video creates: the user's first background
// agent, its first task and the touches the tour shows around it.
struct IntroSpawn {
    // The colour of the triangle flown to the new agent: "#" and six
    // hexadecimal digits, letter case as written.
    QString triangleHex;
    // Shown in the corner of the video shortly after the spawn.
    QString caption;
    // Template of the agent's first task; may hold "{name}".
    QString task;
    WozzleIdentity identity;

    bool operator==(const IntroSpawn&) const = default;

    // All or nothing: reads the spawn fields of one cue object, or gives
    // nothing when any of them breaks its rule (or `cue` is no object).
    static std::optional<IntroSpawn> decode(const JSONValue& cue);

    // The first task, with every "{name}" replaced by the user's full name
    // without surrounding blanks, or by "me" when that is empty.
    QString firstTask(const QString& fullName) const;
};

} // namespace velkin
