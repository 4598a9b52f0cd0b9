#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <variant>

// Whole-file reading and writing for the stores that keep their state in a
// small file of the data folder: a reader tells a missing file from one that
// exists but cannot be read, a writer never leaves a half-written file, and a
// damaged file is set aside without destroying an earlier one. A write the
// program did not live to finish leaves its temporary file beside the one it
// was replacing ("chats.json.saving-" and sixteen hexadecimal digits); the
// next read or write of that file removes such a temporary once it has been
// left unchanged for ten minutes, and no other file.
namespace velkin::DataFile {

// There is no file at the path.
struct Missing {
    bool operator==(const Missing&) const = default;
};
// Something is at the path but could not be read (permissions, a folder, an
// I/O error).
struct Unreadable {
    bool operator==(const Unreadable&) const = default;
};

using Contents = std::variant<QByteArray, Missing, Unreadable>;

Contents read(const QString& path);

// The file open to be read from its start, unbuffered, for a reader that
// takes it piece by piece: a file too large to exist whole in memory beside
// what is made of it.
using Opened = std::variant<std::unique_ptr<QFile>, Missing, Unreadable>;

Opened open(const QString& path);

// How a write of the file at `path` ended. A failure carries the system's
// error number (errno) of the step that failed: ENOSPC or EDQUOT when the
// disk is full, EROFS, EACCES, EISDIR where a folder stands at the path,
// ENOENT for a link into a folder that is gone, ECANCELED when the pieces
// gave up. True when written.
struct WriteResult {
    QString path;
    int error = 0;

    explicit operator bool() const { return error == 0; }
    bool operator==(const WriteResult&) const = default;

    // The system's own words for the error ("No space left on device").
    QString reason() const;
};

// Creates the folder with its missing parents (only the owner may enter the
// folders made here: they hold the user's data), then replaces the file
// atomically: a reader sees the old or the new bytes, never a mix. The new
// bytes go to a temporary file beside the old one and reach the disk
// (written without a buffer, then synced and closed, each step checked)
// before the rename; on any failure the temporary file is removed and the
// previous file is untouched. A link at the path is followed and stays a
// link: the file it names is replaced, and a link that goes round in a loop
// fails with ELOOP.
WriteResult write(const QString& path, const QByteArray& bytes);

// Appends a piece to the file being written. Whether all of it was written.
using Append = std::function<bool(QByteArrayView piece)>;
// Hands the file's bytes to `append` piece by piece, in order. Whether it
// handed them all: false, or a throw, abandons the file.
using Pieces = std::function<bool(const Append& append)>;

// The same as writing the pieces joined, with the same guarantees, for a file
// too large to exist whole in memory beside the data it is made of. When a
// piece cannot be written or `pieces` gives up or throws, the previous file
// is untouched (a throw then propagates).
WriteResult write(const QString& path, const Pieces& pieces);

// Moves the file to `path` + ".corrupt". An earlier backup there is first
// renamed to the first free `path` + ".corrupt.N" (N from 1), so that no
// backup is ever overwritten. Whether the file was moved.
bool setAside(const QString& path);

} // namespace velkin::DataFile
