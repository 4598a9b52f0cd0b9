#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

// One agent as the voice prompt and the suggestion requests list it.
struct WozzleRosterEntry {
    QString name;
    QString job;
    // One line in words per routine of the agent.
    QStringList routines;

    bool operator==(const WozzleRosterEntry&) const = default;
};

} // namespace velkin
