#include "Core/Home/ChatArchiveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace velkin {

namespace {

class DiskChatArchiveFiles final : public ChatArchiveFiles {
public:
    DataFile::Contents read(const QString& path) override { return DataFile::read(path); }

    bool write(const QString& path, const QByteArray& bytes) override
    {
        // The folder holds conversations: when it is made here, only its
        // owner may enter it. Its parents are the platform's own.
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(QFileInfo(folder).absolutePath());
            QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return DataFile::write(path, bytes);
    }

    bool setAside(const QString& path) override { return DataFile::setAside(path); }

    bool replace(const QString& path, const QString& target) override
    {
        // rename(2) replaces the target in one step; QFile::rename would not.
        return std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0;
    }
};

} // namespace

ChatArchiveFiles& ChatArchiveFiles::disk()
{
    static DiskChatArchiveFiles files;
    return files;
}

} // namespace velkin
