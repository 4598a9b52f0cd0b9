#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// A folder held open by its descriptor, whose entries are reached relative to
// it and never through a symbolic link: an agent may plant a link anywhere
// in its folder, and nothing read or written here for it may land outside.
class FolderDescriptor {
public:
    // The folder at `path`; links in `path` itself are followed, since the
    // caller chose it. Nothing when it is missing or no folder.
    static std::optional<FolderDescriptor> open(const QString& path);

    FolderDescriptor(FolderDescriptor&& other) noexcept;
    FolderDescriptor& operator=(FolderDescriptor&& other) noexcept;
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
    ~FolderDescriptor();

    // The folder at `relativePath` ("a/b", or empty for this one), each
    // component opened without following a link. Nothing when a component
    // is missing, a link or no folder; `error` then says why.
    std::optional<FolderDescriptor> folder(const QString& relativePath, QString* error = nullptr) const;

    // The names of every entry, hidden ones included; empty when the
    // folder cannot be read.
    QStringList entryNames() const;

    // Whether anything, a link included, is at `name`.
    bool contains(const QString& name) const;

    // The bytes of the regular file `name`, when it holds at most `limit`;
    // nothing for a link, a FIFO, anything but a regular file, or a larger
    // file.
    std::optional<QByteArray> read(const QString& name, qint64 limit) const;

    // Replaces the entry `name` whole (a link there is replaced, never
    // followed): the bytes go to a fresh file in this folder that is then
    // renamed over it, so readers see the old or the new file. The system's
    // description of a failure, or nothing.
    std::optional<QString> replace(const QString& name, const QByteArray& bytes) const;

    // Removes the entry `name` (a link itself, not what it points at);
    // whether it went.
    bool remove(const QString& name) const;

private:
    explicit FolderDescriptor(int descriptor) : m_descriptor(descriptor) { }

    int m_descriptor = -1;
};

} // namespace velkin
