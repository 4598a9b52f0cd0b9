#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QStringView>

// The result of an MCP tools/call answer as one plain text for the model.
namespace velkin::LocalToolResult {

// The most characters of result text handed on.
inline constexpr qsizetype limit = 20000;
inline constexpr QStringView trimmedMark = u"\u2026(trimmed)";

struct Reply {
    bool ok = true;
    QString text;

    bool operator==(const Reply&) const = default;
};

// Text blocks as they are, other blocks as "[type]", separated by blank
// lines; the structured content when no block is text. Clipped to `limit`.
Reply text(const JSONValue& result);

// Compact JSON with sorted keys and "/" not escaped; "null" when the value
// cannot be written.
QString json(const JSONValue& value);

// The first `limit` characters and `trimmedMark` when the text is longer.
QString clipped(const QString& text, qsizetype limit = LocalToolResult::limit);

} // namespace velkin::LocalToolResult
