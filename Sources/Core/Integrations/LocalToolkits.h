#pragma once

#include "Core/Integrations/AppActionInfo.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/LocalToolkitEntry.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// How app actions find their way among the local toolkits (the custom
// connectors and the Obsidian vault) before anything is asked of the server.
namespace velkin::LocalToolkits {

// Prefixes of every local action name: no such action goes to the server.
inline constexpr QStringView connectorPrefix = u"MCP_";
inline constexpr QStringView vaultPrefix = u"OBSIDIAN_";

// A local tool as a search result of its toolkit.
AppActionInfo info(const LocalTool& tool, const QString& slug);

// The toolkit an app name means: its exact slug in any case; else, unless
// the name is one of the server's apps, the toolkit whose name (or slug) is
// the same in letters and digits alone.
std::optional<LocalToolkitEntry> named(QStringView app, const QList<LocalToolkitEntry>& toolkits,
                                       const QList<AppNames::ServerApp>& serverApps);

// A search within one toolkit: its best tools for the query, or its first
// ones when none fits.
QList<AppActionInfo> offered(const LocalToolkitEntry& toolkit, QStringView query);

// The best tools for the query among every ready toolkit; no fallback.
QList<AppActionInfo> hits(const QList<LocalToolkitEntry>& toolkits, QStringView query);

// The toolkit that owns an action (given in capitals): the one that lists
// it, else the one whose slug, in capitals and followed by "_", is its
// longest prefix. An action that two toolkits list is nobody's: running
// either tool on a guess could act in the wrong app.
std::optional<LocalToolkitEntry> owner(const QString& upperAction, const QList<LocalToolkitEntry>& toolkits);

bool isLocalAction(QStringView upperAction);

} // namespace velkin::LocalToolkits
