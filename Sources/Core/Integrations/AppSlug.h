#pragma once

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

} // namespace velkin::AppSlug
