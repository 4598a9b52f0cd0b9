#include "Core/Support/DataFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

extern "C" {
int __real_fsync(int descriptor);
int __real_close(int descriptor);
}

namespace {

// What the next sync, and the close of the descriptor synced last, answer:
// 0 for the system's own answer, otherwise the error they fail with. A failed
// close still closes, as the kernel does.
std::atomic<int> syncFailure { 0 };
std::atomic<int> closeFailure { 0 };
std::atomic<int> syncedDescriptor { -1 };

} // namespace

extern "C" int __wrap_fsync(int descriptor)
{
    syncedDescriptor = descriptor;
    if (const int error = syncFailure.exchange(0)) {
        errno = error;
        return -1;
    }
    return __real_fsync(descriptor);
}

extern "C" int __wrap_close(int descriptor)
{
    const int result = __real_close(descriptor);
    if (descriptor == syncedDescriptor.exchange(-1)) {
        if (const int error = closeFailure.exchange(0)) {
            errno = error;
            return -1;
        }
    }
    return result;
}

namespace velkin {
namespace {

// NFS reports a lost write at fsync (EIO) and a quota it could not keep at
// close (EDQUOT), after every write(2) succeeded: the write answers that
// error, the old file stays whole and no temporary is left beside it.
TEST(DataFileSyncFailure, AFailedSyncOrCloseKeepsTheOldFile)
{
    const struct {
        const char* name;
        std::atomic<int>& failure;
        int error;
    } cases[] {
        { "fsync", syncFailure, EIO },
        { "close", closeFailure, EDQUOT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("data.json"));
        ASSERT_TRUE(DataFile::write(path, "{\"old\": true}"));

        c.failure = c.error;
        const DataFile::WriteResult written = DataFile::write(path, QByteArray(100000, 'x'));
        EXPECT_FALSE(written);
        EXPECT_EQ(written.error, c.error);
        EXPECT_EQ(c.failure.load(), 0) << "the failure was never reached";
        EXPECT_EQ(DataFile::read(path), DataFile::Contents(QByteArray("{\"old\": true}")));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("data.json") });

        EXPECT_TRUE(DataFile::write(path, "{\"new\": true}"));
        EXPECT_EQ(DataFile::read(path), DataFile::Contents(QByteArray("{\"new\": true}")));
    }
}

} // namespace
} // namespace velkin
