#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velkin {

// An open folder whose entries are reached relative to it, never through a
// symbolic link: an agent may replace anything in its folder with a link, and
// nothing written for it may land outside. Entries are created with
// O_EXCL | O_NOFOLLOW and folders opened with O_NOFOLLOW, so a link in the
// way is refused, not followed.
class FolderHandle {
public:
    // The folder at `path`, created (mode 0755, parents too) when `create` is
    // set; nothing when it is missing, is a link, or is no folder. Links in
    // the parents of `path` are followed: they are the user's choice.
    static std::optional<FolderHandle> open(const QString& path, bool create);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    const QString& path() const { return m_path; }

    // The subfolder `name` (one component), created when missing.
    std::optional<FolderHandle> child(const QString& name, bool create) const;
    // Whether anything, a link included, is there.
    bool contains(const QString& name) const;
    // A new file; false when anything is already there or the write fails.
    bool createFile(const QString& name, const QByteArray& bytes) const;
    // The file replaced whole: written under a fresh name and renamed over
    // the old entry, which is never followed.
    bool replaceFile(const QString& name, const QByteArray& bytes) const;
    // A regular file's bytes, at most `limit` of them; nothing for a link,
    // anything else, or a larger file.
    std::optional<QByteArray> readFile(const QString& name, qint64 limit) const;

    // The errno of the last call that failed.
    int error() const { return m_error; }

private:
    FolderHandle(int descriptor, QString path) : m_descriptor(descriptor), m_path(std::move(path)) { }

    int m_descriptor = -1;
    QString m_path;
    mutable int m_error = 0;
};

} // namespace velkin
