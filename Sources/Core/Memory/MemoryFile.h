#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// Which of the user's two memory documents a line belongs to: the profile
// (lasting habits and preferences) or the volatile one (what the user is
// working on now). Wherever both are handled in turn, the profile comes first.
enum class MemoryFile { Profile, Volatile };

// "profile", "volatile".
QString toString(MemoryFile file);
// Exact raw values only.
std::optional<MemoryFile> memoryFileFromString(QStringView text);

// One line the assistant was asked to remember.
struct RememberedLine {
    MemoryFile file = MemoryFile::Profile;
    QString line;

    bool operator==(const RememberedLine&) const = default;

    // {"file": "profile" or "volatile", "line"}.
    JSONValue toJson() const;
    // Both keys are required; another "file" value is an error. Throws JSONError.
    static RememberedLine fromJson(const JSONValue& json);
};

} // namespace velkin
