#pragma once

#include <QString>

namespace velkin {

// What a store keeps in the user's files.
enum class SavedData { Settings, Chats, Routines, Memory, Suggestions, Connectors };

// A save that did not reach the disk: what was not saved, the file it was
// for, and the system's error number (errno) that stopped it.
struct SaveFailure {
    SavedData data = SavedData::Settings;
    QString path;
    int error = 0;

    bool operator==(const SaveFailure&) const = default;
};

} // namespace velkin
