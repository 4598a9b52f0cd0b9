#include "Core/Support/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool DataFile::write(const QString& path, const QByteArray& bytes)
{
    return write(path, [&bytes](const Append& append) { return append(bytes); });
}

bool DataFile::write(const QString& path, const Pieces& pieces)
{
    makeFolders(QFileInfo(path).absolutePath());
    // The bytes go to a temporary file beside `path`, flushed to disk and
    // renamed over it on commit; one that is not committed is removed, also
    // when `pieces` throws.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool complete = pieces([&file](QByteArrayView piece) { return file.write(piece.data(), piece.size()) == piece.size(); });
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
