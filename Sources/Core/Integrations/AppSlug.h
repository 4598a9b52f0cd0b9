#pragma once

#include "Core/Integrations/AppNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Rules on app slugs shared by the app directory and the catalogue lookups.
namespace velkin::AppSlug {

// The text lower-cased, keeping only ASCII letters and digits.
QString plain(QStringView text);

// The longest of `slugs` whose upper-cased form followed by "_" begins
// `upperAction`; the earliest in the list among equals.
std::optional<QString> longestPrefix(QStringView upperAction, const QStringList& slugs);

// The slug of the server app that an app name denotes: the first app whose
// slug equals the name (trimmed, lower-cased), or whose name or slug equals
// it in letters and digits alone; nothing for any other name.
std::optional<QString> serverSlug(QStringView app, const QList<AppNames::ServerApp>& apps);

} // namespace velkin::AppSlug
