#include "Core/Integrations/ObsidianVaultList.h"

#include "Core/JSON/JSONText.h"

#include <algorithm>

namespace velkin::ObsidianVaultList {

QStringList candidatePaths(const QString& home, const QString& configHome)
{
    const QString relative = QStringLiteral("/obsidian/obsidian.json");
    return {
        configHome + relative,
        home + QStringLiteral("/.var/app/md.obsidian.Obsidian/config") + relative,
        home + QStringLiteral("/snap/obsidian/current/.config") + relative,
    };
}

std::optional<QList<ObsidianVaultChoice>> parse(QByteArrayView bytes)
{
    JSONValue json;
    try {
        json = JSONText::read(bytes);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue* vaults = json.member(u"vaults");
    if (!vaults || !vaults->object())
        return std::nullopt;

    struct Entry {
        QString path;
        double time;
    };
    QList<Entry> entries;
    for (const auto& [key, vault] : *vaults->object()) {
        const JSONValue* path = vault.member(u"path");
        const auto text = path ? path->string() : std::nullopt;
        if (!text || text->isEmpty())
            continue;
        const JSONValue* time = vault.member(u"ts");
        entries.append({ *text, time ? time->number().value_or(0) : 0 });
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.path < b.path;
    });

    QList<ObsidianVaultChoice> choices;
    for (const auto& entry : entries)
        choices.append({ entry.path });
    return choices;
}

} // namespace velkin::ObsidianVaultList
