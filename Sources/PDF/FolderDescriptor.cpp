/*
 * Wraps one directory descriptor and does all its file work with the *at system calls, so names
 * are looked up in the folder that was opened even if its path is later renamed or replaced. One
 * object owns the descriptor at a time: moving hands it over, and the destructor closes it. Reads
 * and writes lend their descriptors to a QFile, which closes them once it has opened. Failures
 * come back as empty results or as the system's text, not as exceptions.
 */
#include "PDF/FolderDescriptor.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

// The default argument is evaluated at the call, so this must run before another call can change
// errno.
QString systemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// O_NOFOLLOW guards only the last component of a path, which is why folder() opens one name at a
// time.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

std::optional<FolderDescriptor> FolderDescriptor::open(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return FolderDescriptor(descriptor);
}

// The value -1 marks an object that owns nothing, so the moved-from one closes nothing.
FolderDescriptor::FolderDescriptor(FolderDescriptor&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

FolderDescriptor& FolderDescriptor::operator=(FolderDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

FolderDescriptor::~FolderDescriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<FolderDescriptor> FolderDescriptor::folder(const QString& relativePath, QString* error) const
{
    // Starting from a second descriptor for this folder lets the loop close each step while
    // m_descriptor stays open. An empty path skips the loop and returns that descriptor.
    int current = ::openat(m_descriptor, ".", folderFlags);
    for (const QString& name : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        if (current < 0)
            break;
        const int next = ::openat(current, QFile::encodeName(name).constData(), folderFlags);
        // close() may overwrite errno, so the reason for a failed open is kept across it for
        // systemError() below.
        const int failure = errno;
        ::close(current);
        current = next;
        errno = failure;
    }
    if (current < 0) {
        if (error)
            *error = systemError();
        return std::nullopt;
    }
    return FolderDescriptor(current);
}

QStringList FolderDescriptor::entryNames() const
{
    // The listing consumes its own descriptor, opened afresh so that it
    // starts at the first entry.
    const int listed = ::openat(m_descriptor, ".", folderFlags);
    if (listed < 0)
        return {};
    // On success the stream owns the descriptor and closedir() closes it; on failure it is still
    // ours to close.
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

bool FolderDescriptor::contains(const QString& name) const
{
    struct stat status {};
    return ::fstatat(m_descriptor, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<QByteArray> FolderDescriptor::read(const QString& name, qint64 limit) const
{
    // Non-blocking, so that a FIFO opens at once; then only regular files
    // are read.
    const int descriptor = ::openat(m_descriptor, QFile::encodeName(name).constData(),
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    struct stat status {};
    // The open file is checked rather than its name, which could point to something else by now. A
    // file of exactly `limit` bytes is accepted.
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> FolderDescriptor::replace(const QString& name, const QByteArray& bytes) const
{
    QByteArray temporary;
    int descriptor = -1;
    // O_EXCL refuses a name already in use, and only that refusal earns another random name, up to
    // 16 in all. Any other error ends the attempt at once.
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporary = ".velkin-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        descriptor = ::openat(m_descriptor, temporary.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return systemError();
    }
    if (descriptor < 0)
        return systemError();
    QFile file;
    std::optional<QString> failure;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        failure = file.errorString();
    } else if (file.write(bytes) != bytes.size() || !file.flush()) {
        failure = file.errorString();
    } else if (::fsync(file.handle()) != 0) {
        failure = systemError();
    }
    file.close();
    // The rename waits until writing, flushing and syncing have all succeeded, so a partly written
    // file never takes the final name.
    if (!failure
        && ::renameat(m_descriptor, temporary.constData(), m_descriptor, QFile::encodeName(name).constData()) != 0)
        failure = systemError();
    if (failure)
        ::unlinkat(m_descriptor, temporary.constData(), 0);
    return failure;
}

bool FolderDescriptor::remove(const QString& name) const
{
    // Without AT_REMOVEDIR, a directory at `name` is left alone and the result is false.
    return ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) == 0;
}

} // namespace velkin
