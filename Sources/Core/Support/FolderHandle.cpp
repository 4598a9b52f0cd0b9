#include "Core/Support/FolderHandle.h"

#include "Core/Support/Text.h"
#include "Core/Support/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t folderMode = 0755;
// What the user's umask leaves of it, as for any file the user makes.
constexpr mode_t fileMode = 0666;

// A NUL would end the name the file system sees before the end of the name
// that was checked; no file an agent means has another control character.
bool isOneComponent(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !Text::containsControlCharacter(name);
}

} // namespace

std::optional<FolderHandle> FolderHandle::open(const QString& path, bool create)
{
    const QString clean = QDir::cleanPath(path);
    if (create && !QDir().mkpath(clean))
        return std::nullopt;
    const int descriptor = ::open(QFile::encodeName(clean).constData(), folderFlags);
    if (descriptor < 0)
        return std::nullopt;
    return FolderHandle(descriptor, clean);
}

std::optional<FolderHandle> FolderHandle::openFollowingLinks(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const int descriptor = ::open(QFile::encodeName(clean).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return FolderHandle(descriptor, clean);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_path(std::move(other.m_path))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

FolderHandle::~FolderHandle()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderHandle::fails(int error) const
{
    m_error = error;
    return false;
}

QString FolderHandle::errorString() const
{
    return qt_error_string(m_error);
}

std::optional<FolderHandle> FolderHandle::folder(const QString& relativePath, bool create) const
{
    int current = ::openat(m_descriptor, ".", folderFlags);
    if (current < 0) {
        fails(errno);
        return std::nullopt;
    }
    QString path = m_path;
    for (const QString& name : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        int next = -1;
        int failure = EINVAL;
        if (isOneComponent(name)) {
            const QByteArray encoded = QFile::encodeName(name);
            if (!create || ::mkdirat(current, encoded.constData(), folderMode) == 0 || errno == EEXIST)
                next = ::openat(current, encoded.constData(), folderFlags);
            failure = errno;
        }
        ::close(current);
        if (next < 0) {
            fails(failure);
            return std::nullopt;
        }
        current = next;
        path += u'/' + name;
    }
    return FolderHandle(current, path);
}

QStringList FolderHandle::entryNames() const
{
    // The listing consumes a descriptor of its own, opened afresh so that it
    // starts at the first entry.
    const int listed = ::openat(m_descriptor, ".", folderFlags);
    if (listed < 0)
        return {};
    DIR* folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return {};
    }
    QStringList names;
    while (const dirent* entry = ::readdir(folder)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"." && name != u"..")
            names.append(name);
    }
    ::closedir(folder);
    return names;
}

bool FolderHandle::contains(const QString& name) const
{
    struct stat status {};
    return isOneComponent(name)
        && ::fstatat(m_descriptor, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<QByteArray> FolderHandle::readFile(const QString& name, qint64 limit) const
{
    if (!isOneComponent(name))
        return std::nullopt;
    // Non-blocking, so that a FIFO put in the file's place opens at once;
    // then only a regular file is read.
    const int descriptor = ::openat(
        m_descriptor, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<QByteArray> result;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit) {
        // No more than the size read, so a file that grows meanwhile cannot
        // pass the limit.
        QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype filled = 0;
        ssize_t count = 1;
        while (filled < bytes.size() && count != 0) {
            count = ::read(descriptor, bytes.data() + filled, size_t(bytes.size() - filled));
            if (count < 0 && errno != EINTR)
                break;
            filled += std::max<ssize_t>(count, 0);
        }
        if (count >= 0) {
            bytes.truncate(filled);
            result = std::move(bytes);
        }
    }
    ::close(descriptor);
    return result;
}

bool FolderHandle::createFile(const QString& name, const QByteArray& bytes) const
{
    if (!isOneComponent(name))
        return fails(EINVAL);
    const QByteArray encoded = QFile::encodeName(name);
    const int descriptor = ::openat(
        m_descriptor, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
    if (descriptor < 0)
        return fails(errno);
    const bool written = writeAll(descriptor, bytes);
    const int failure = errno;
    ::close(descriptor);
    if (!written) {
        ::unlinkat(m_descriptor, encoded.constData(), 0);
        return fails(failure);
    }
    return true;
}

bool FolderHandle::replaceFile(const QString& name, const QByteArray& bytes) const
{
    if (!isOneComponent(name))
        return fails(EINVAL);
    // A name of fixed length, so that a long name still has room for it.
    const QByteArray temporary = ".velkin-" + QUuid::createUuid().toByteArray(QUuid::Id128) + ".tmp";
    const int descriptor = ::openat(
        m_descriptor, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
    if (descriptor < 0)
        return fails(errno);
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int failure = errno;
    ::close(descriptor);
    if (written
        && ::renameat(m_descriptor, temporary.constData(), m_descriptor, QFile::encodeName(name).constData()) == 0)
        return true;
    if (written)
        failure = errno;
    ::unlinkat(m_descriptor, temporary.constData(), 0);
    return fails(failure);
}

bool FolderHandle::remove(const QString& name) const
{
    if (!isOneComponent(name))
        return fails(EINVAL);
    if (::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) != 0)
        return fails(errno);
    return true;
}

} // namespace velkin
