#include "Core/Integrations/VaultFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin::VaultFile {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, reporting whether buffered data reached the file.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

std::optional<Contents> read(const QString& path, qint64 limit)
{
    // Non-blocking, so opening a FIFO returns at once; then only regular
    // files are read.
    FileDescriptor file(::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;

    // One byte past the limit tells whether the file holds more.
    const qint64 capacity = limit + 1;
    Contents contents;
    contents.bytes.resize(qsizetype(std::min<qint64>(capacity, std::max<qint64>(info.st_size + 1, 4096))));
    qint64 total = 0;
    while (total < capacity) {
        if (total == contents.bytes.size())
            contents.bytes.resize(qsizetype(std::min<qint64>(capacity, total * 2)));
        const ssize_t count = ::read(file.get(), contents.bytes.data() + total, size_t(contents.bytes.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += count;
    }
    contents.truncated = total > limit;
    contents.bytes.resize(qsizetype(std::min(total, limit)));
    return contents;
}

std::optional<qint64> regularFileSize(const QString& path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return qint64(info.st_size);
}

bool isFolder(const QString& path)
{
    struct stat info {};
    return ::stat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<QString> write(const QString& folder, const QString& name, const QByteArray& bytes, bool replace)
{
    const QString target = folder + u'/' + name;
    mode_t mode = 0666;
    struct stat existing {};
    if (replace && ::lstat(encoded(target).constData(), &existing) == 0)
        mode = existing.st_mode & 07777;

    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + QStringLiteral("/.velkin-") + QString::number(QRandomGenerator::system()->generate64(), 36)
            + QStringLiteral(".tmp");
        fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd < 0)
        return lastError();
    FileDescriptor file(fd);
    if (replace)
        ::fchmod(fd, mode);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || !file.close()) {
        const QString error = lastError();
        ::unlink(encoded(temporary).constData());
        return error;
    }

    int renamed = replace ? ::rename(encoded(temporary).constData(), encoded(target).constData())
                          : ::renameat2(AT_FDCWD, encoded(temporary).constData(), AT_FDCWD, encoded(target).constData(),
                                        RENAME_NOREPLACE);
    if (renamed != 0 && !replace && errno == EINVAL) {
        // A file system without the no-replace rename: a hard link fails on
        // an existing name just the same.
        renamed = ::link(encoded(temporary).constData(), encoded(target).constData());
        if (renamed == 0)
            ::unlink(encoded(temporary).constData());
    }
    if (renamed != 0) {
        const QString error = lastError();
        ::unlink(encoded(temporary).constData());
        return error;
    }
    return std::nullopt;
}

std::optional<QString> makeFolder(const QString& path)
{
    if (::mkdir(encoded(path).constData(), 0777) != 0 && errno != EEXIST)
        return lastError();
    // What stands there now must be a folder itself, not a link to one,
    // before anything is made inside it.
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0)
        return lastError();
    if (!S_ISDIR(info.st_mode))
        return QString::fromLocal8Bit(std::strerror(ENOTDIR));
    return std::nullopt;
}

} // namespace velkin::VaultFile
