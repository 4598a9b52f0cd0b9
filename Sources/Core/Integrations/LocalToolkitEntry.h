#pragma once

#include "Core/Integrations/LocalTool.h"
#include "Core/Integrations/LocalToolStatus.h"

#include <QList>
#include <QString>

namespace velkin {

// One local toolkit as the app-action router sees it: a custom connector, or
// the Obsidian vault.
struct LocalToolkitEntry {
    // The connector's slug, or "obsidian".
    QString slug;
    QString name;
    LocalToolStatus status;
    QList<LocalTool> tools;

    bool operator==(const LocalToolkitEntry&) const = default;
};

} // namespace velkin
