#include "Core/Support/DataFile.h"

#include "TestSupport/SmallDisk.h"
#include "TestSupport/TestProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

namespace velkin {
namespace {

QByteArray contents(const QString& path)
{
    const DataFile::Contents read = DataFile::read(path);
    const auto* bytes = std::get_if<QByteArray>(&read);
    return bytes ? *bytes : QByteArray();
}

TEST(DataFile, PiecesAreWrittenJoinedInOrder)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.json"));
    ASSERT_TRUE(DataFile::write(path, "old"));
    EXPECT_TRUE(DataFile::write(path, [](const DataFile::Append& append) {
        return append("[") && append(QByteArray(100000, 'x')) && append("") && append("]");
    }));
    EXPECT_EQ(contents(path), "[" + QByteArray(100000, 'x') + "]");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("data.json") });
}

// A file of tens of megabytes is read another way than a small one (into
// memory that may be backed by huge pages): it reads back byte for byte.
TEST(DataFile, ALargeFileReadsBackWhole)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chats.json"));
    QByteArray bytes(20 * 1024 * 1024 + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7919 % 251);
    ASSERT_TRUE(DataFile::write(path, bytes));
    EXPECT_TRUE(contents(path) == bytes);
}

// Whatever stops the pieces part-way, the previous file stays whole and no
// partial file is left beside it.
TEST(DataFile, PiecesThatStopPartWayLeaveThePreviousFile)
{
    const struct {
        const char* name;
        DataFile::Pieces pieces;
    } cases[] {
        { "gives up", [](const DataFile::Append& append) { return append("[1,") && false; } },
        { "throws",
          [](const DataFile::Append& append) -> bool {
              append("[1,");
              throw std::runtime_error("cannot encode");
          } },
    };
    for (const auto& c : cases) {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("data.json"));
        ASSERT_TRUE(DataFile::write(path, "[0]"));
        bool written = true;
        try {
            written = bool(DataFile::write(path, c.pieces));
        } catch (const std::runtime_error&) {
            written = false;
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(contents(path), "[0]") << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("data.json") }) << c.name;
    }
}


// The files in the folder, hidden ones included: a write that failed leaves
// no temporary file behind.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A process whose files may grow no larger than `bytes`, as a full disk
// would have them: writes beyond it fail with EFBIG instead of the signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { bytes, m_previous.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous {};
    void (*m_handler)(int) = nullptr;
};

// Whatever the size of the new bytes, a disk with no room left never costs
// the old file: the write answers false with the disk's error, the old bytes
// stay whole and nothing is left beside them. (Qt's own atomic file answered
// true for the small sizes and left an empty file.)
TEST(DataFile, AFullDiskKeepsTheOldFileWhole)
{
    const QByteArray old = R"({"kept":true})";
    const qsizetype sizes[] { 1, 500, 10000, 100000 };
    const auto check = [&](const QString& folder, int error, const std::function<void()>& makeFull) {
        const QString path = folder + QStringLiteral("/data.json");
        ASSERT_TRUE(DataFile::write(path, old));
        makeFull();
        for (const qsizetype size : sizes) {
            const DataFile::WriteResult result = DataFile::write(path, QByteArray(size, 'x'));
            EXPECT_FALSE(result) << size;
            EXPECT_EQ(result.error, error) << size;
            EXPECT_EQ(result.path, path);
            EXPECT_EQ(contents(path), old) << size;
            EXPECT_TRUE(filesIn(folder).filter(QStringLiteral("data.json.")).isEmpty()) << size;
        }
    };
    {
        SCOPED_TRACE("a tmpfs with no room");
        try {
            SmallDisk disk;
            check(disk.path(), ENOSPC, [&] { disk.fill(); });
        } catch (const TestEnvironmentError& error) {
            std::clog << "A full tmpfs was not tried: " << error.what() << '\n';
        }
    }
    {
        SCOPED_TRACE("files that may not grow");
        const QTemporaryDir folder;
        std::optional<FileSizeLimit> limit;
        check(folder.path(), EFBIG, [&] { limit.emplace(0); });
    }
}

// A disk mounted read-only, a folder where the file should be and a link into
// a folder that is gone: each write fails with its own error and leaves what
// stands at the path as it was.
TEST(DataFile, WhatCannotBeReplacedIsLeftAsItWas)
{
    {
        SCOPED_TRACE("a read-only disk");
        try {
            SmallDisk disk;
            const QString path = disk.filePath(QStringLiteral("data.json"));
            ASSERT_TRUE(DataFile::write(path, "old"));
            disk.setReadOnly(true);
            EXPECT_EQ(DataFile::write(path, "new").error, EROFS);
            EXPECT_EQ(contents(path), "old");
        } catch (const TestEnvironmentError& error) {
            std::clog << "A read-only tmpfs was not tried: " << error.what() << '\n';
        }
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.json"));
    {
        SCOPED_TRACE("a folder at the path");
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        EXPECT_EQ(DataFile::write(path, "new").error, EISDIR);
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
        EXPECT_EQ(filesIn(folder.path()), QStringList());
        QDir(path).removeRecursively();
    }
    {
        SCOPED_TRACE("a link into a missing folder");
        const QString target = folder.filePath(QStringLiteral("gone/data.json"));
        ASSERT_TRUE(QFile::link(target, path));
        EXPECT_EQ(DataFile::write(path, "new").error, ENOENT);
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        EXPECT_FALSE(QFileInfo::exists(target));
        QFile::remove(path);
    }
    {
        SCOPED_TRACE("links that go round");
        const QString other = folder.filePath(QStringLiteral("other.json"));
        ASSERT_TRUE(QFile::link(other, path));
        ASSERT_TRUE(QFile::link(path, other));
        EXPECT_EQ(DataFile::write(path, "new").error, ELOOP);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

// A file the user keeps elsewhere through a link is replaced where it is,
// with its permissions, and the link stays a link.
TEST(DataFile, ALinkIsFollowedAndKept)
{
    const QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.json"));
    const QString path = folder.filePath(QStringLiteral("data.json"));
    ASSERT_TRUE(DataFile::write(target, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_TRUE(DataFile::write(path, "new"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(target), "new");
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
}

// A write that did not live to its rename leaves its temporary file: the next
// read or write of the same file removes it once it has lain unchanged for a
// while, and nothing else (a name of another form, another file's, a recent
// one, or one a write of this process is still filling).
TEST(DataFile, StaleTemporariesOfOursAreRemovedAndNothingElse)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.json"));
    const auto put = [&](const QString& name, bool old) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("partial");
        file.flush();
        if (old)
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
    };
    const QString stale = QStringLiteral("data.json.saving-0123456789abcdef");
    const QStringList kept {
        QStringLiteral("data.json.saving-0123456789abcdeF"),
        QStringLiteral("data.json.saving-0123456789abcde"),
        QStringLiteral("data.json.saving-0123456789abcdef0"),
        QStringLiteral("data.json.bak"),
        QStringLiteral("data.json.corrupt"),
        QStringLiteral("data.json.1kq3s9x2m4"),
        QStringLiteral("other.json.saving-0123456789abcdef"),
        QStringLiteral("xdata.json.saving-0123456789abcdef"),
    };
    const QString recent = QStringLiteral("data.json.saving-fedcba9876543210");
    const QStringList reads { QStringLiteral("read"), QStringLiteral("written") };
    for (const QString& how : reads) {
        SCOPED_TRACE(how.toStdString());
        put(stale, true);
        for (const QString& name : kept)
            put(name, true);
        put(recent, false);
        if (how == u"read")
            DataFile::read(path);
        else
            EXPECT_TRUE(DataFile::write(path, "new"));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(stale)));
        for (const QString& name : kept + QStringList { recent })
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    }

    // A write of this process that takes longer than the wait keeps its file.
    const QString other = folder.filePath(QStringLiteral("slow.json"));
    const DataFile::WriteResult slow = DataFile::write(other, [&](const DataFile::Append& append) {
        const QStringList filling = QDir(folder.path()).entryList({ QStringLiteral("slow.json.saving-*") });
        EXPECT_EQ(filling.size(), 1);
        for (const QString& name : filling) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::Append);
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
        }
        DataFile::read(other);
        return append("whole");
    });
    EXPECT_TRUE(slow) << slow.reason().toStdString();
    EXPECT_EQ(contents(other), "whole");
}

} // namespace
} // namespace velkin
