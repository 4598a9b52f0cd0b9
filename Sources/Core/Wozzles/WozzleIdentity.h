#pragma once

#include "Core/Wozzles/WozzleLook.h"
#include "Core/Wozzles/WozzleRoutineSuggestion.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// A proposal for a new agent, from the server, an intro cue or the fixed
// starters; the runner turns it into a profile once the folder exists.
struct WozzleIdentity {
    QString name;
    QString job;
    QStringList intro;
    QStringList suggestions;
    WozzleLook look;
    std::optional<WozzleRoutineSuggestion> routine;
    bool isFallback = false;

    WozzleIdentity withJob(QString newJob) const
    {
        WozzleIdentity copy = *this;
        copy.job = std::move(newJob);
        return copy;
    }

    bool operator==(const WozzleIdentity&) const = default;
};

} // namespace velkin
