#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <variant>

// Whole-file reading and writing for the stores that keep their state in a
// small file of the data folder: a reader tells a missing file from one that
// exists but cannot be read, a writer never leaves a half-written file, and a
// damaged file is set aside without destroying an earlier one.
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

// Creates the folder with its missing parents (only the owner may enter the
// folders made here: they hold the user's data), then replaces the file
// atomically: a reader sees the old or the new bytes, never a mix. Whether it
// worked; on failure the previous file is untouched.
bool write(const QString& path, const QByteArray& bytes);

// Appends a piece to the file being written. Whether all of it was written.
using Append = std::function<bool(QByteArrayView piece)>;
// Hands the file's bytes to `append` piece by piece, in order. Whether it
// handed them all: false, or a throw, abandons the file.
using Pieces = std::function<bool(const Append& append)>;

// The same as writing the pieces joined, with the same guarantees, for a file
// too large to exist whole in memory beside the data it is made of. When a
// piece cannot be written or `pieces` gives up or throws, the previous file
// is untouched (a throw then propagates).
bool write(const QString& path, const Pieces& pieces);

// Moves the file to `path` + ".corrupt". An earlier backup there is first
// renamed to the first free `path` + ".corrupt.N" (N from 1), so that no
// backup is ever overwritten. Whether the file was moved.
bool setAside(const QString& path);

} // namespace velkin::DataFile
