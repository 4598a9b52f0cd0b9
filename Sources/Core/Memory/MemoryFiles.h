#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QtGlobal>

namespace velkin {

// The user's memory as the server last described it: the two Markdown
// documents and the server's revision of the pair.
struct MemoryFiles {
    QString profile;
    // The volatile document ("volatile" is a keyword in C++).
    QString volatileText;
    // Sent back as the base revision when the user's own edits are saved.
    qint64 revision = 0;

    bool operator==(const MemoryFiles&) const = default;

    // Both texts empty, revision 0.
    static MemoryFiles empty() { return {}; }

    // {"profile", "volatile", "revision"}.
    JSONValue toJson() const;
    // All three keys are required; other keys are ignored. Throws JSONError.
    static MemoryFiles fromJson(const JSONValue& json);
};

} // namespace velkin
