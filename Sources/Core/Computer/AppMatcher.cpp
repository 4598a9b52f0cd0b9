#include "Core/Computer/AppMatcher.h"

#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::AppMatcher {

namespace {

QString withoutAppEnding(const QString& key)
{
    return key.endsWith(u".app") ? key.chopped(4) : key;
}

} // namespace

std::optional<ComputerApp> exactMatch(QStringView name, const QList<ComputerApp>& apps)
{
    const QString key = Text::trimmedWhitespace(name).toLower();
    if (key.isEmpty())
        return std::nullopt;
    for (const ComputerApp& app : apps) {
        if (app.bundleID && app.bundleID->toLower() == key)
            return app;
    }
    const QString nameKey = withoutAppEnding(key);
    for (const ComputerApp& app : apps) {
        if (app.name.toLower() == nameKey)
            return app;
    }
    return std::nullopt;
}

std::variant<ComputerApp, ComputerError> match(QStringView name, const QList<ComputerApp>& apps)
{
    const QString trimmed = Text::trimmedWhitespace(name);
    const QString key = trimmed.toLower();
    if (key.isEmpty())
        return ComputerError(ComputerError::AppNotRunning { trimmed });
    if (auto exact = exactMatch(trimmed, apps))
        return *exact;

    const QString prefix = withoutAppEnding(key);
    QList<const ComputerApp*> candidates;
    for (const ComputerApp& app : apps) {
        if (app.name.toLower().startsWith(prefix))
            candidates.append(&app);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const ComputerApp* a, const ComputerApp* b) { return a->name < b->name; });

    if (candidates.isEmpty())
        return ComputerError(ComputerError::AppNotRunning { trimmed });
    if (candidates.size() == 1)
        return *candidates.first();
    return ComputerError(ComputerError::AmbiguousApp { candidates[0]->name, candidates[1]->name });
}

} // namespace velkin::AppMatcher
