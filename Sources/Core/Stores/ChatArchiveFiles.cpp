/*
 * Backs the chat archive's file interface with the real disk by forwarding to DataFile, plus a
 * rename, through one shared stateless object.
 */
#include "Core/Stores/ChatArchiveFiles.h"

#include <QFile>

#include <cstdio>

namespace velkin {

namespace {

class DiskChatArchiveFiles final : public ChatArchiveFiles {
public:
    Opened open(const QString& path) override
    {
        // DataFile's variant is a different type from Opened, so the visitor rewraps whichever
        // alternative it holds; the move is needed because a unique_ptr cannot be copied.
        return std::visit([](auto&& opened) -> Opened { return std::move(opened); }, DataFile::open(path));
    }

    DataFile::WriteResult write(const QString& path, const DataFile::Pieces& pieces) override
    {
        return DataFile::write(path, pieces);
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
