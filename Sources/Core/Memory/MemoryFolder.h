#pragma once

#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Memory/MemoryState.h"
#include "Core/Support/DataFile.h"

#include <QString>

namespace velkin {

// The local copy of the user's memory: `PROFILE.md` and `VOLATILE.md` in one
// folder, each holding exactly its document's text as UTF-8, and the sync
// state file. File work only: a read falls back, a failed write leaves the
// old file and says why, for the memory mirror to act on.
class MemoryFolder {
public:
    static constexpr QStringView profileName = u"PROFILE.md";
    static constexpr QStringView volatileName = u"VOLATILE.md";

    // The two texts of the memory files as they stand.
    struct Texts {
        QString profile;
        QString volatileText;

        bool operator==(const Texts&) const = default;
    };

    MemoryFolder(QString directory, QString stateFile);

    const QString& directory() const { return m_directory; }
    QString profilePath() const;
    QString volatilePath() const;
    const QString& statePath() const { return m_stateFile; }

    // Each file read as UTF-8; a missing file, or one that is not valid UTF-8,
    // gives the text of `fallback` instead.
    Texts local(const MemoryFiles& fallback) const;

    // Writes one document's file, creating the folder.
    DataFile::WriteResult write(MemoryFile file, const QString& text) const;

    // Writes the documents of `lastSynced` into the files that are missing;
    // a file that exists is never rewritten, whatever it holds. Touches
    // nothing when both exist. The first failure, if any.
    DataFile::WriteResult restoreMissing(const MemoryFiles& lastSynced) const;

    // The state in the state file; the empty state when it is missing or damaged.
    MemoryState readState() const;
    // A state holding a time that cannot be written is not saved (EINVAL).
    DataFile::WriteResult saveState(const MemoryState& state) const;

    // Deletes both documents and the state file; the folder stays.
    void removeAll() const;

private:
    QString m_directory;
    QString m_stateFile;
};

} // namespace velkin
