#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace velkin {

// The memory mirror's sync state, kept in `memory-state.json`. Times are
// written as seconds since 2001-01-01 00:00:00 UTC.
struct MemoryState {
    // What the local files and the server last agreed on; a local file whose
    // text differs from it is an edit of the user's.
    MemoryFiles lastSynced;
    // When the documents were last fetched.
    std::optional<QDateTime> lastPulledAt;
    // Per chat (the id's canonical upper-case text), the timestamp of the
    // newest message already handed to the server.
    QMap<QString, QDateTime> cursors;
    // Lines whose own request failed; they ride along with the next update,
    // oldest first.
    QList<RememberedLine> pending;
    // When the latest request to remember lines started.
    std::optional<QDateTime> rememberedAt;

    bool operator==(const MemoryState&) const = default;

    // Absent times are left out; "cursors" and "pending" are always written.
    JSONValue toJson() const;
    // Throws JSONError when a required key is missing or of the wrong type.
    static MemoryState fromJson(const JSONValue& json);

    // The state in these bytes, or the empty state for no bytes, bytes that
    // are not JSON or JSON that is not a state. Never fails: a damaged file is
    // simply overwritten by the next save.
    static MemoryState decoded(const std::optional<QByteArray>& bytes);
};

} // namespace velkin
