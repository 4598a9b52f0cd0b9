#include "Core/Support/DataFile.h"

#include "Core/Support/WriteAll.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString firstFreeNumbered(const QString& base)
{
    for (int number = 1;; ++number) {
        const QString candidate = base + u'.' + QString::number(number);
        if (!isTaken(candidate))
            return candidate;
    }
}

// Creates the missing folders of `folder` one by one, each readable only by
// its owner: what is made here holds the user's own data. Folders that exist
// are left as they are.
void makeFolders(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() || info.isRoot())
        return;
    makeFolders(info.absolutePath());
    QDir().mkdir(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The file a write replaces: a link is followed, link after link, to the
// file it names, so that a file the user keeps elsewhere through a link
// stays there and the link stays a link. Nothing for links that go round.
std::optional<QString> linkedFile(const QString& path)
{
    QFileInfo info(path);
    // The kernel's own bound on the links of one path.
    constexpr int mostLinks = 40;
    for (int followed = 0; info.isSymLink(); ++followed) {
        if (followed == mostLinks)
            return std::nullopt;
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

// What comes after the replaced file's name in its temporary file's: a word
// no one else writes there and a random number, always sixteen hexadecimal
// digits, so that nothing but a temporary of ours has such a name.
constexpr QLatin1StringView temporaryMark(".saving-");
constexpr int temporaryDigits = 16;

// A temporary of ours unchanged this long was left by a write that never
// ended (the program was killed between making it and renaming it): a write
// under way changes its file far more often than that.
constexpr std::chrono::minutes staleTemporaryAge { 10 };

// The temporary files this process is writing now, which no cleaning takes
// away however long they take.
class TemporariesInUse {
public:
    void add(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        m_paths.insert(path);
    }
    void remove(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        m_paths.remove(path);
    }
    bool contains(const QString& path) const
    {
        const std::lock_guard lock(m_mutex);
        return m_paths.contains(path);
    }

private:
    mutable std::mutex m_mutex;
    QSet<QString> m_paths;
};

TemporariesInUse& temporariesInUse()
{
    static TemporariesInUse inUse;
    return inUse;
}

QString temporaryName(const QString& target)
{
    return target + temporaryMark
        + QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), temporaryDigits, 16, QLatin1Char('0'));
}

// Removes the temporary files of `target` that earlier writes left behind:
// only names of exactly our form, never one this process is writing, never
// one changed recently (another of our processes may be writing it).
void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression ours(QStringLiteral("^%1%2[0-9a-f]{%3}$")
                                      .arg(QRegularExpression::escape(info.fileName()),
                                          QRegularExpression::escape(QString(temporaryMark)))
                                      .arg(temporaryDigits));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-std::chrono::seconds(staleTemporaryAge).count());
    const QFileInfoList candidates = QDir(info.absolutePath())
                                         .entryInfoList(QStringList { info.fileName() + temporaryMark + u'*' },
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& candidate : candidates) {
        if (ours.match(candidate.fileName()).hasMatch() && candidate.lastModified().toUTC() < before
            && !temporariesInUse().contains(candidate.absoluteFilePath()))
            QFile::remove(candidate.absoluteFilePath());
    }
}

// The error of the call that just failed; EIO when it set none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

// A temporary file of its own beside `target`, open for writing; its name is
// written to `name`. The file gets the permissions of the file it replaces,
// or those a new file of this user gets.
int openBeside(const QString& target, QString& name)
{
    struct stat existing {};
    const bool replaces = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    const mode_t mode = replaces ? existing.st_mode & 07777 : 0666;
    for (;;) {
        name = temporaryName(target);
        const int descriptor = ::open(QFile::encodeName(name).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        // The user's mask took bits from a mode that is to be kept.
        if (descriptor >= 0 && replaces)
            ::fchmod(descriptor, mode);
        return descriptor;
    }
}

// Writes the pieces into the open temporary file, then syncs and closes it,
// closing it whatever happens; the error that stopped it, or nothing.
int fill(int descriptor, const DataFile::Pieces& pieces)
{
    int error = 0;
    try {
        const bool complete = pieces([&](QByteArrayView piece) {
            errno = 0;
            if (writeAll(descriptor, piece))
                return true;
            error = lastError();
            return false;
        });
        if (!complete && error == 0)
            error = ECANCELED;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    errno = 0;
    if (error == 0 && ::fsync(descriptor) != 0)
        error = lastError();
    errno = 0;
    // A file system may report a failed write only when the file closes.
    if (::close(descriptor) != 0 && error == 0)
        error = lastError();
    return error;
}

// From this size on, a file is read into memory the kernel may back with
// huge pages (2 MiB): filling a fresh buffer of the chats file of a long
// history, tens of megabytes, faulted in a page of 4 KiB at a time, was a
// seventh of its load.
constexpr qint64 hugePageFileBytes = 8 * 1024 * 1024;
constexpr quintptr hugePageBytes = 2 * 1024 * 1024;

// Asks for huge pages over the whole 2 MiB extents of the untouched buffer;
// a kernel without them, or with none free, gives ordinary pages.
void adviseHugePages(char* buffer, qint64 size)
{
    const auto start = reinterpret_cast<quintptr>(buffer);
    const quintptr first = (start + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const quintptr last = (start + quintptr(size)) & ~(hugePageBytes - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// The whole file from where it is open, or nothing when a read fails. A
// large file is read straight into a buffer of the size it has, then
// whatever it grew by meanwhile.
std::optional<QByteArray> readAll(QFile& file)
{
    const qint64 size = file.size();
    if (size < hugePageFileBytes) {
        QByteArray bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? std::optional(bytes) : std::nullopt;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    adviseHugePages(bytes.data(), size);
    qint64 filled = 0;
    while (filled < size) {
        const qint64 read = file.read(bytes.data() + filled, size - filled);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        filled += read;
    }
    bytes.truncate(filled);
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    bytes += rest;
    return bytes;
}

} // namespace

DataFile::Opened DataFile::open(const QString& path)
{
    if (const std::optional<QString> target = linkedFile(path))
        removeStaleTemporaries(*target);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return isTaken(path) ? Opened(Unreadable {}) : Opened(Missing {});
    return file;
}

DataFile::Contents DataFile::read(const QString& path)
{
    Opened opened = open(path);
    auto* file = std::get_if<std::unique_ptr<QFile>>(&opened);
    if (!file)
        return std::holds_alternative<Missing>(opened) ? Contents(Missing {}) : Contents(Unreadable {});
    std::optional<QByteArray> bytes = readAll(**file);
    if (!bytes)
        return Unreadable {};
    return *std::move(bytes);
}

QString DataFile::WriteResult::reason() const
{
    return QString::fromLocal8Bit(std::strerror(error));
}

DataFile::WriteResult DataFile::write(const QString& path, const QByteArray& bytes)
{
    return write(path, [&bytes](const Append& append) { return append(bytes); });
}

// Qt's QSaveFile is not used: it buffers the bytes, and its commit renames
// the file over the old one even when writing them out failed (a full disk),
// leaving an empty or cut file in its place.
DataFile::WriteResult DataFile::write(const QString& path, const Pieces& pieces)
{
    makeFolders(QFileInfo(path).absolutePath());
    const std::optional<QString> target = linkedFile(path);
    if (!target)
        return { path, ELOOP };
    if (QFileInfo(*target).isDir())
        return { path, EISDIR };
    removeStaleTemporaries(*target);
    QString temporary;
    errno = 0;
    const int descriptor = openBeside(*target, temporary);
    if (descriptor < 0)
        return { path, lastError() };
    temporariesInUse().add(temporary);
    const QByteArray temporaryFile = QFile::encodeName(temporary);
    int error = 0;
    try {
        error = fill(descriptor, pieces);
    } catch (...) {
        ::unlink(temporaryFile.constData());
        temporariesInUse().remove(temporary);
        throw;
    }
    errno = 0;
    if (error == 0 && ::rename(temporaryFile.constData(), QFile::encodeName(*target).constData()) != 0)
        error = lastError();
    if (error != 0)
        ::unlink(temporaryFile.constData());
    temporariesInUse().remove(temporary);
    return { path, error };
}

bool DataFile::setAside(const QString& path)
{
    const QString backup = path + QStringLiteral(".corrupt");
    QDir folder;
    // Renames never replace an existing file, so a backup that could not be
    // moved on makes the new one take a numbered name instead.
    if (isTaken(backup))
        folder.rename(backup, firstFreeNumbered(backup));
    if (folder.rename(path, backup))
        return true;
    return folder.rename(path, firstFreeNumbered(backup));
}

} // namespace velkin
