/*
 * Works on a folder through an open descriptor instead of its path, so renaming or replacing the
 * folder later does not send operations elsewhere. open() gets the first descriptor, child()
 * derives further handles from it, and the file methods resolve one name relative to it without
 * following a link there. Each handle owns its descriptor and closes it, with -1 marking a handle
 * that owns none. child() and the writing methods leave the cause of a failure in m_error.
 */
#include "Agents/FolderHandle.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

// O_NOFOLLOW covers only the last component of a path; links in the folders above it are still
// followed.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool writeAll(int descriptor, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype remaining = bytes.size();
    while (remaining > 0) {
        const ssize_t written = ::write(descriptor, next, size_t(remaining));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop can't spin without progress.
        if (written <= 0)
            return false;
        next += written;
        remaining -= written;
    }
    return true;
}

// With no slash and neither dot name, a name can't lead out of the folder it is resolved in.
bool isOneComponent(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

} // namespace

std::optional<FolderHandle> FolderHandle::open(const QString& path, bool create)
{
    // Cleaning also drops a trailing slash, which would make the system follow a link in the last
    // component despite O_NOFOLLOW.
    const QString clean = QDir::cleanPath(path);
    if (create && !QDir().mkpath(clean))
        return std::nullopt;
    const int descriptor = ::open(QFile::encodeName(clean).constData(), folderFlags);
    if (descriptor < 0)
        return std::nullopt;
    return FolderHandle(descriptor, clean);
}

// The source is left with -1, so its destructor doesn't close the descriptor that now belongs
// here.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_path(std::move(other.m_path))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // Without this check, assigning a handle to itself would close its own descriptor.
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

std::optional<FolderHandle> FolderHandle::child(const QString& name, bool create) const
{
    if (!isOneComponent(name)) {
        m_error = EINVAL;
        return std::nullopt;
    }
    const QByteArray encoded = QFile::encodeName(name);
    // An entry that already exists is no error yet: the openat below accepts it if it is a real
    // folder and fails if it is a file or a link.
    if (create && ::mkdirat(m_descriptor, encoded.constData(), 0755) != 0 && errno != EEXIST) {
        m_error = errno;
        return std::nullopt;
    }
    const int descriptor = ::openat(m_descriptor, encoded.constData(), folderFlags);
    if (descriptor < 0) {
        m_error = errno;
        return std::nullopt;
    }
    return FolderHandle(descriptor, m_path + u'/' + name);
}

bool FolderHandle::contains(const QString& name) const
{
    // The entry itself is examined, so a link counts as present even when its target is gone.
    struct stat status;
    return isOneComponent(name)
        && ::fstatat(m_descriptor, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderHandle::createFile(const QString& name, const QByteArray& bytes) const
{
    if (!isOneComponent(name)) {
        m_error = EINVAL;
        return false;
    }
    const QByteArray encoded = QFile::encodeName(name);
    // O_EXCL makes this fail when anything already has the name, so an existing file is never
    // overwritten.
    const int descriptor
        = ::openat(m_descriptor, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        m_error = errno;
        return false;
    }
    const bool written = writeAll(descriptor, bytes);
    // Saved before the descriptor is closed, since close may change errno.
    if (!written)
        m_error = errno;
    ::close(descriptor);
    // A file written only in part is removed again, so a failed call doesn't leave a truncated
    // file under the name.
    if (!written)
        ::unlinkat(m_descriptor, encoded.constData(), 0);
    return written;
}

bool FolderHandle::replaceFile(const QString& name, const QByteArray& bytes) const
{
    if (!isOneComponent(name)) {
        m_error = EINVAL;
        return false;
    }
    // The bytes go to a hidden, uniquely named file in the same folder, such as ".a.txt." followed
    // by 32 hex digits and ".tmp". The rename then swaps it in as one step, and a reader finds
    // either the old content or the whole new one.
    const QString temporary = u'.' + name + u'.' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    if (!createFile(temporary, bytes))
        return false;
    if (::renameat(m_descriptor, QFile::encodeName(temporary).constData(), m_descriptor,
            QFile::encodeName(name).constData())
        != 0) {
        m_error = errno;
        ::unlinkat(m_descriptor, QFile::encodeName(temporary).constData(), 0);
        return false;
    }
    return true;
}

std::optional<QByteArray> FolderHandle::readFile(const QString& name, qint64 limit) const
{
    if (!isOneComponent(name))
        return std::nullopt;
    // Non-blocking, so that a pipe put in the file's place cannot hang us.
    const int descriptor = ::openat(
        m_descriptor, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status;
    std::optional<QByteArray> result;
    // Checked on the opened descriptor, not the name, so the file tested is the file read. A size
    // equal to the limit is still accepted.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit) {
        QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype filled = 0;
        while (filled < bytes.size()) {
            const ssize_t count = ::read(descriptor, bytes.data() + filled, size_t(bytes.size() - filled));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            filled += count;
        }
        // Cuts off the uninitialized tail when fewer bytes came than fstat reported: a file that
        // shrank from 100 bytes to 60 in between gives 60.
        bytes.truncate(filled);
        result = bytes;
    }
    ::close(descriptor);
    return result;
}

} // namespace velkin
