#include "Core/Support/DataFile.h"

#include "Core/Support/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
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
        name = target + u'.' + QString::number(QRandomGenerator::system()->generate64(), 36);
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

} // namespace

DataFile::Contents DataFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return isTaken(path) ? Contents(Unreadable {}) : Contents(Missing {});
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Unreadable {};
    return bytes;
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
    QString temporary;
    errno = 0;
    const int descriptor = openBeside(*target, temporary);
    if (descriptor < 0)
        return { path, lastError() };
    const QByteArray temporaryName = QFile::encodeName(temporary);
    int error = 0;
    try {
        error = fill(descriptor, pieces);
    } catch (...) {
        ::unlink(temporaryName.constData());
        throw;
    }
    errno = 0;
    if (error == 0 && ::rename(temporaryName.constData(), QFile::encodeName(*target).constData()) != 0)
        error = lastError();
    if (error != 0)
        ::unlink(temporaryName.constData());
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
