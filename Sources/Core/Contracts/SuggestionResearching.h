#pragma once

#include "Core/Integrations/ConnectedApps.h"
#include "Core/Suggestions/ResearchFinding.h"
#include "Core/Wozzles/WozzleRosterEntry.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// The read-only research in the user's connected apps that may precede a
// request for suggestion cards. Never fails: whatever goes wrong gives fewer
// or no findings. Main thread only.
class SuggestionResearching {
public:
    virtual ~SuggestionResearching() = default;

    // `keepGoing` is asked before every step; false ends the research with
    // no findings.
    virtual QCoro::Task<QList<ResearchFinding>> research(QList<ConnectedApps::App> apps,
        QList<WozzleRosterEntry> wozzles, QDateTime localTime, QTimeZone timeZone, std::function<bool()> keepGoing)
        = 0;
};

} // namespace velkin
