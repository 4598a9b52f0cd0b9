#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

// An open folder whose entries are reached relative to it and never through
// a symbolic link: an agent may replace anything in its folder with a link,
// and nothing read or written there for it may land outside. Folders are
// opened with O_NOFOLLOW and files created with O_EXCL | O_NOFOLLOW, so a
// link in the way is refused, not followed; a file is replaced by renaming
// a fresh one over its name, which replaces a link there instead of
// writing through it. An entry's name is one component: not empty, "." or
// "..", and without "/" or a control character (a NUL would cut it short).
class FolderHandle {
public:
    // The folder at `path`, created first (mode 0755, parents too) when
    // `create` is set. Nothing when it is missing, is no folder, or is a
    // link itself; links in its parents are followed, since they are the
    // user's choice.
    static std::optional<FolderHandle> open(const QString& path, bool create = false);
    // The folder at `path`, a link at `path` itself followed too: for a
    // folder the caller chose and reaches through whatever links it has.
    static std::optional<FolderHandle> openFollowingLinks(const QString& path);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    const QString& path() const { return m_path; }

    // The folder at `relativePath` below this one ("a/b"; empty for this
    // one), walked a component at a time, each created (mode 0755) first
    // when `create` is set. Nothing when a component is missing, a link, no
    // folder, "." or "..".
    std::optional<FolderHandle> folder(const QString& relativePath, bool create = false) const;

    // The names of every entry, hidden ones included; empty when the folder
    // cannot be read.
    QStringList entryNames() const;
    // Whether anything, a link included, is at `name`.
    bool contains(const QString& name) const;
    // The bytes of the regular file `name`, when it holds at most `limit`;
    // nothing for a link, a FIFO, anything but a regular file, or a larger
    // file.
    std::optional<QByteArray> readFile(const QString& name, qint64 limit) const;

    // A new file; false when anything, a link included, is already there or
    // the write fails.
    bool createFile(const QString& name, const QByteArray& bytes) const;
    // The entry `name` replaced whole: the bytes go to a fresh file in this
    // folder, which is then renamed over the name, so readers see the old or
    // the new file.
    bool replaceFile(const QString& name, const QByteArray& bytes) const;
    // Removes the entry `name` (a link itself, not what it points at);
    // whether it went.
    bool remove(const QString& name) const;

    // Why the last call that failed failed: its errno, and the system's
    // description of it.
    int error() const { return m_error; }
    QString errorString() const;

private:
    FolderHandle(int descriptor, QString path) : m_descriptor(descriptor), m_path(std::move(path)) { }

    bool fails(int error) const;

    int m_descriptor = -1;
    QString m_path;
    mutable int m_error = 0;
};

} // namespace velkin
