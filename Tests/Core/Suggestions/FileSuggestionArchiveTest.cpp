/*
 * Runs the suggestion archive against real folders and checks what load and save do when the file
 * is missing, damaged, partly out of range or impossible to write. The fixture gives each test its
 * own temporary folder and an archive whose directory does not exist yet, so a test that plants a
 * file there makes the directory first. Planted bytes go in through put, load turns them into a
 * state or moves them aside, and contents reads the raw outcome.
 */
#include "Core/Suggestions/FileSuggestionArchive.h"

#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

using namespace velkin;

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so only a non-empty
// expectation proves that the file is there.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this function, and the calling test runs on. The bytes reach the
// disk when the file closes at the end of the scope, before the caller loads them.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileSuggestionArchiveTest : public ::testing::Test {
protected:
    // The order of these members matters: each initialiser uses the one above it, and the folder
    // is removed last, after the archive is gone.
    QTemporaryDir m_folder;
    QString m_directory = m_folder.filePath(QStringLiteral("data/Velkin"));
    FileSuggestionArchive m_archive { m_directory };
};

} // namespace

TEST_F(FileSuggestionArchiveTest, MissingFolderLoadsEmptyAndTheFirstSaveMakesIt)
{
    EXPECT_EQ(m_archive.load(), SuggestionState {});
    EXPECT_FALSE(QFileInfo::exists(m_directory));

    // Both values differ from their defaults (revealed, no ignored mornings), so a load that
    // merely gave back an empty state would not pass.
    SuggestionState state;
    state.isRevealed = false;
    state.morning.ignoredMornings = 1;
    m_archive.save(state);
    EXPECT_EQ(contents(m_archive.path()), FileSuggestionArchive::encode(state));
    EXPECT_EQ(m_archive.load(), state);
}

TEST_F(FileSuggestionArchiveTest, UndecodableFilesAreSetAsideWithoutLosingEarlierOnes)
{
    ASSERT_TRUE(QDir().mkpath(m_directory));
    const QByteArray damaged[] = { "", "[]", R"({"batch":{"id":"x"}})" };
    for (const QByteArray& bytes : damaged) {
        put(m_archive.path(), bytes);
        EXPECT_EQ(m_archive.load(), SuggestionState {}) << bytes.constData();
        EXPECT_FALSE(QFileInfo::exists(m_archive.path()));
    }
    // The newest damaged file holds the plain .corrupt name and the earlier ones carry numbers,
    // the oldest being 1. After three rounds the empty file is 1, "[]" is 2 and the batch without
    // its other keys is unnumbered.
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt.1")), QByteArray(""));
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt.2")), QByteArray("[]"));
    EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt")), QByteArray(R"({"batch":{"id":"x"}})"));

    put(m_archive.path(), "{}");
    EXPECT_EQ(m_archive.load(), SuggestionState {});
    EXPECT_EQ(contents(m_archive.path()), QByteArray("{}")) << "a readable file stays";
}

// A date the file cannot hold again costs the part that holds it, never the
// whole file.
// A file that does not decode on a disk gone read-only stays where it is and
// is not saved over; once the disk takes writes again, the next save moves
// it aside before it writes.
TEST_F(FileSuggestionArchiveTest, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver)
{
    std::optional<SmallDisk> disk;
    if (!SmallDisk::mountOrSkip(disk))
        return;
    FileSuggestionArchive archive(disk->path());
    put(archive.path(), "[]");
    // The damaged bytes have to be planted before this point, as the disk takes no writes from
    // here on, neither the move aside nor the save.
    disk->setReadOnly(true);
    EXPECT_EQ(archive.load(), SuggestionState {});
    SuggestionState state;
    state.morning.ignoredMornings = 2;
    EXPECT_EQ(archive.save(state).error, EROFS);

    disk->setReadOnly(false);
    EXPECT_TRUE(archive.save(state));
    EXPECT_EQ(contents(archive.path() + QStringLiteral(".corrupt")), QByteArray("[]"));
    EXPECT_EQ(archive.load(), state);
}

TEST_F(FileSuggestionArchiveTest, ADateOutsideTheWritableYearsCostsOnlyItsPart)
{
    ASSERT_TRUE(QDir().mkpath(m_directory));
    // Stops inside the checkedAt string: each case below supplies the time, the closing quote and
    // the closing brace of the batch.
    const QByteArray batch = R"("batch":{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","cards":[],"checkedAt":")";
    // The limits apply to the time in UTC, not to the year as written. 23:30 at -01:00 on the last
    // day of 9999 is 00:30 UTC in the year 10000, and 00:30 at +01:00 on the first day of year 1
    // falls in the year before it.
    const struct {
        const char* name;
        QByteArray bytes;
        bool hasBatch;
        bool hasLastAttempt;
    } cases[] = {
        { "a batch checked after the year 9999", "{" + batch + R"(9999-12-31T23:30:00-01:00"},"isRevealed":false})", false, false },
        { "a batch checked on the last writable second", "{" + batch + R"(9999-12-31T23:59:59Z"},"isRevealed":false})", true, false },
        { "a last attempt before the year 1", R"({"isRevealed":false,"lastAttemptAt":"0001-01-01T00:30:00+01:00"})", false, false },
        { "a last attempt on the first writable second", R"({"isRevealed":false,"lastAttemptAt":"0001-01-01T00:00:00Z"})", false, true },
    };
    for (const auto& c : cases) {
        put(m_archive.path(), c.bytes);
        const SuggestionState state = m_archive.load();
        EXPECT_FALSE(state.isRevealed) << c.name << ": the rest of the file is read";
        EXPECT_EQ(state.batch.has_value(), c.hasBatch) << c.name;
        EXPECT_EQ(state.lastAttemptAt.has_value(), c.hasLastAttempt) << c.name;
        m_archive.save(state);
        EXPECT_EQ(m_archive.load(), state) << c.name << ": what is saved loads again";
        EXPECT_FALSE(QFileInfo::exists(m_archive.path() + QStringLiteral(".corrupt"))) << c.name;
    }
}

TEST_F(FileSuggestionArchiveTest, AFolderPathThatIsAFileWritesNothing)
{
    // A plain file stands where the parent of the archive's folder should be, so the folder cannot
    // be made.
    put(m_folder.filePath(QStringLiteral("data")), "not a folder");
    m_archive.save(SuggestionState {});
    EXPECT_EQ(contents(m_folder.filePath(QStringLiteral("data"))), QByteArray("not a folder"));
}
