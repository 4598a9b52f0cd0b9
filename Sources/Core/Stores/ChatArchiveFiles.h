#pragma once

#include "Core/Support/DataFile.h"

#include <QIODevice>
#include <QString>

#include <memory>
#include <variant>

namespace velkin {

// The file operations of the chat archive, behind an interface so that tests
// can make one of them fail the way a disk does (an unreadable file cannot be
// made by permissions when the tests run as root).
class ChatArchiveFiles {
public:
    virtual ~ChatArchiveFiles() = default;

    // The real file system; the data folder it creates is private to the user.
    static ChatArchiveFiles& disk();

    using Opened = std::variant<std::unique_ptr<QIODevice>, DataFile::Missing, DataFile::Unreadable>;

    // The file open to be read from its start, piece by piece (a read that
    // fails answers -1). Tells a missing file from one that exists but
    // cannot be opened.
    virtual Opened open(const QString& path) = 0;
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
