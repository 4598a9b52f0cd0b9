#include "Core/Integrations/LocalToolkits.h"

#include "Core/Integrations/AppSlug.h"
#include "Core/Integrations/LocalToolSearch.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::LocalToolkits {

AppActionInfo info(const LocalTool& tool, const QString& slug)
{
    return { tool.action, slug, tool.title, tool.description, tool.inputs, {} };
}

std::optional<LocalToolkitEntry> named(QStringView app, const QList<LocalToolkitEntry>& toolkits,
                                       const QList<AppNames::ServerApp>& serverApps)
{
    const QString key = Text::trimmedWhitespaceAndNewlines(app).toLower();
    for (const LocalToolkitEntry& toolkit : toolkits) {
        if (toolkit.slug == key)
            return toolkit;
    }
    if (AppSlug::serverSlug(app, serverApps))
        return std::nullopt;
    const QString plainKey = AppSlug::plain(key);
    if (plainKey.isEmpty())
        return std::nullopt;
    for (const LocalToolkitEntry& toolkit : toolkits) {
        if (AppSlug::plain(toolkit.name) == plainKey || AppSlug::plain(toolkit.slug) == plainKey)
            return toolkit;
    }
    return std::nullopt;
}

QList<AppActionInfo> offered(const LocalToolkitEntry& toolkit, QStringView query)
{
    QList<LocalTool> tools = LocalToolSearch::best(toolkit.tools, query, LocalToolSearch::limit);
    if (tools.isEmpty())
        tools = toolkit.tools.mid(0, LocalToolSearch::limit);
    QList<AppActionInfo> found;
    for (const LocalTool& tool : tools)
        found.append(info(tool, toolkit.slug));
    return found;
}

QList<AppActionInfo> hits(const QList<LocalToolkitEntry>& toolkits, QStringView query)
{
    QList<LocalTool> tools;
    QStringList slugs;
    for (const LocalToolkitEntry& toolkit : toolkits) {
        if (!toolkit.status.is<LocalToolStatus::Ready>())
            continue;
        for (const LocalTool& tool : toolkit.tools) {
            tools.append(tool);
            slugs.append(toolkit.slug);
        }
    }
    QList<AppActionInfo> found;
    for (const LocalTool& best : LocalToolSearch::best(tools, query, LocalToolSearch::limit)) {
        const qsizetype index = tools.indexOf(best);
        found.append(info(best, slugs[index]));
    }
    return found;
}

std::optional<LocalToolkitEntry> owner(const QString& upperAction, const QList<LocalToolkitEntry>& toolkits)
{
    QStringList slugs;
    std::optional<LocalToolkitEntry> listing;
    for (const LocalToolkitEntry& toolkit : toolkits) {
        const bool lists = std::any_of(toolkit.tools.begin(), toolkit.tools.end(),
                                       [&upperAction](const LocalTool& tool) { return tool.action == upperAction; });
        if (lists && listing)
            return std::nullopt;
        if (lists)
            listing = toolkit;
        slugs.append(toolkit.slug);
    }
    if (listing)
        return listing;
    const std::optional<QString> slug = AppSlug::longestPrefix(upperAction, slugs);
    if (!slug)
        return std::nullopt;
    return toolkits[slugs.indexOf(*slug)];
}

bool isLocalAction(QStringView upperAction)
{
    return upperAction.startsWith(connectorPrefix) || upperAction.startsWith(vaultPrefix);
}

} // namespace velkin::LocalToolkits
