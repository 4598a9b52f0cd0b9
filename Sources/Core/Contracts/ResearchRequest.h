#pragma once

#include "Core/Integrations/ConnectedApps.h"
#include "Core/Suggestions/ResearchRecord.h"
#include "Core/Wozzles/WozzleRosterEntry.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

namespace velkin {

// What one request for the next research step sends.
struct ResearchRequest {
    // The connected apps the research may read.
    QList<ConnectedApps::App> apps;
    QList<WozzleRosterEntry> wozzles;
    // The steps carried out so far in this research, with their results.
    QList<ResearchRecord> steps;
    QDateTime localTime;
    QTimeZone timeZone;

    bool operator==(const ResearchRequest&) const = default;
};

} // namespace velkin
