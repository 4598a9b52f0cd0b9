#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace velkin::UuidText {

// The canonical 36-character form in upper case, as the files write it.
QString format(const QUuid& id);

// 32 upper-case hexadecimal digits without dashes (task and turn ids).
QString compact(const QUuid& id);

// Strict reading of the 36-character hyphenated form, in either letter case.
std::optional<QUuid> parse(QStringView text);

} // namespace velkin::UuidText
