#include "PDF/FolderDescriptor.h"

#include <QFile>
#include <QRandomGenerator>

#include <utility>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

QString systemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) { }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }
    // Closes now; whether the data reached the file.
    bool close() { return ::close(release()) == 0; }

private:
    int m_descriptor;
};

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

std::optional<FolderDescriptor> FolderDescriptor::open(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return FolderDescriptor(descriptor);
}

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
    int current = ::openat(m_descriptor, ".", folderFlags);
    for (const QString& name : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        if (current < 0)
            break;
        const int next = ::openat(current, QFile::encodeName(name).constData(), folderFlags);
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
    Descriptor file(::openat(m_descriptor, QFile::encodeName(name).constData(),
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return std::nullopt;
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + total, size_t(bytes.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += count;
    }
    bytes.truncate(total);
    return bytes;
}

std::optional<QString> FolderDescriptor::replace(const QString& name, const QByteArray& bytes) const
{
    QByteArray temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporary = ".velkin-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        descriptor = ::openat(m_descriptor, temporary.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return systemError();
    }
    if (descriptor < 0)
        return systemError();
    Descriptor file(descriptor);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        const QString failure = systemError();
        ::unlinkat(m_descriptor, temporary.constData(), 0);
        return failure;
    }
    if (::renameat(m_descriptor, temporary.constData(), m_descriptor, QFile::encodeName(name).constData()) != 0) {
        const QString failure = systemError();
        ::unlinkat(m_descriptor, temporary.constData(), 0);
        return failure;
    }
    return std::nullopt;
}

bool FolderDescriptor::remove(const QString& name) const
{
    return ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) == 0;
}

} // namespace velkin
