#pragma once

#include "Core/Support/DataFile.h"

#include <QString>

namespace velkin {

// The file operations of the chat archive, behind an interface so that tests
// can make one of them fail the way a disk does (an unreadable file cannot be
// made by permissions when the tests run as root).
class ChatArchiveFiles {
public:
    virtual ~ChatArchiveFiles() = default;

    // The real file system; the data folder it creates is private to the user.
    static ChatArchiveFiles& disk();

    // Tells a missing file from one that exists but cannot be read.
    virtual DataFile::Contents read(const QString& path) = 0;
    // Creates the folder when missing, then replaces the file atomically with
    // the pieces joined, writing each as it comes. How it ended; on failure
    // (a throw from `pieces` included) the previous file is untouched.
    virtual DataFile::WriteResult write(const QString& path, const DataFile::Pieces& pieces) = 0;
    // Moves the file to `path` + ".corrupt", keeping an earlier backup there
    // under a numbered name. Whether the file was moved.
    virtual bool setAside(const QString& path) = 0;
    // Moves the file to `target`, replacing what is there. Whether it worked.
    virtual bool replace(const QString& path, const QString& target) = 0;
};

} // namespace velkin
