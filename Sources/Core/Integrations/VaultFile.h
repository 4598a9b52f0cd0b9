#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Plain file access for the vault: reads that never block on a FIFO or
// follow a final link, and whole-file writes through a temporary file in the
// same folder.
namespace velkin::VaultFile {

struct Contents {
    QByteArray bytes;
    // The file held more than was read.
    bool truncated = false;
};

// The first `limit` bytes of a regular file; nothing for anything else (a
// folder, a FIFO, a device, a link) or when it cannot be opened.
std::optional<Contents> read(const QString& path, qint64 limit);

// The size of a regular file reached without following links, or nothing.
std::optional<qint64> regularFileSize(const QString& path);

bool isFolder(const QString& path);

// Writes `bytes` to a temporary file in `folder` and renames it to `name`
// there. With `replace` false an existing entry is never overwritten.
// Gives the system's description of a failure.
std::optional<QString> write(const QString& folder, const QString& name, const QByteArray& bytes, bool replace);

// Makes one folder unless a folder (not a link) is there already; gives the
// system's description of a failure.
std::optional<QString> makeFolder(const QString& path);

} // namespace velkin::VaultFile
