#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Agent texts read line by line. Every line-break character ends a line (a
// carriage return and line feed pair leaves an empty line between them).
namespace velkin::WozzleLines {

QStringList split(QStringView text);
// The first line that is not empty; nothing when the text has none.
std::optional<QString> firstNonEmpty(QStringView text);

} // namespace velkin::WozzleLines
