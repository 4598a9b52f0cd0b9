#include "Core/Routines/FileRoutineArchive.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/IsoDate.h"
#include "TestSupport/IsoTime.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

Routine routine(QString title = QStringLiteral("Inbox digest"))
{
    Routine made(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("acct"), std::move(title),
        QStringLiteral("Sum up the inbox."), RoutineSchedule { RoutineSchedule::Every { 3 } },
        utc("2025-03-07T09:00:00Z"));
    made.nextRunAt = utc("2025-03-07T12:00:00Z");
    made.pause = RoutinePause::User;
    return made;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A valid file with one routine whose member `key` is replaced by `value`
// (or removed when `value` is null).
QByteArray oneRoutineWith(const char* key, const JSONValue& value)
{
    JSONValue::Object object = *routine().toJson().object();
    if (value.isNull())
        object.erase(QString::fromUtf8(key));
    else
        object[QString::fromUtf8(key)] = value;
    return JSONText::write(JSONValue::object({ { QStringLiteral("routines"), JSONValue::Array { object } } }));
}

class FileRoutineArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir m_folder;
    QString m_directory = m_folder.filePath(QStringLiteral("data/Velkin"));
    FileRoutineArchive m_archive { m_directory };
};

} // namespace

TEST_F(FileRoutineArchiveTest, MissingFileIsNoRoutinesAndCreatesNothing)
{
    EXPECT_TRUE(m_archive.load().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_directory));
}

TEST_F(FileRoutineArchiveTest, SavedRoutinesReadBackWithWholeSecondDates)
{
    Routine precise = routine(QString(100000, u'x'));
    precise.createdAt = QDateTime(QDate(2025, 3, 7), QTime(9, 0, 0, 750), Qt::UTC);
    const QList<Routine> routines { precise, routine() };
    m_archive.save(routines);

    const QByteArray written = contents(m_archive.path());
    EXPECT_TRUE(written.startsWith("{\"routines\":[{"));
    EXPECT_FALSE(written.contains('\n'));

    const QList<Routine> read = m_archive.load();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].createdAt, utc("2025-03-07T09:00:00Z"));
    Routine expected = precise;
    expected.createdAt = utc("2025-03-07T09:00:00Z");
    EXPECT_EQ(read[0], expected);
    EXPECT_EQ(read[1], routines[1]);
}

TEST_F(FileRoutineArchiveTest, AnEmptyListStaysWhereItIs)
{
    m_archive.save({});
    EXPECT_TRUE(m_archive.load().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_archive.path()));
    EXPECT_FALSE(QFileInfo::exists(m_archive.path() + QStringLiteral(".corrupt")));
}

TEST_F(FileRoutineArchiveTest, AnUndecodableFileIsSetAsideWhole)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty file", QByteArray() },
        { "not JSON", QByteArray("{\"routines\": [") },
        { "no routines key", QByteArray("{\"items\": []}") },
        { "a routine without runsSoon", oneRoutineWith("runsSoon", nullptr) },
        { "an unknown schedule kind", oneRoutineWith("schedule", JSONValue::object({ { QStringLiteral("kind"), "weekly" } })) },
        { "an impossible time", oneRoutineWith("schedule",
            JSONValue::object({ { QStringLiteral("kind"), "daily" }, { QStringLiteral("time"), "25:00" } })) },
        { "a date with a fraction", oneRoutineWith("createdAt", "2025-03-07T09:00:00.750Z") },
        { "an unknown pause", oneRoutineWith("pause", "sleepy") },
        { "a shortened id", oneRoutineWith("id", "6F1C2A52") },
    };
    for (const auto& c : cases) {
        QDir(m_directory).removeRecursively();
        QDir().mkpath(m_directory);
        put(m_archive.path(), c.bytes);

        EXPECT_TRUE(m_archive.load().isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(m_archive.path())) << c.name;
        EXPECT_EQ(contents(m_archive.path() + QStringLiteral(".corrupt")), c.bytes) << c.name;
    }
}

// A date that reads but that the UTC form cannot write back costs its routine
// alone (or, for a date it can do without, only that date), never the file,
// and what is saved after it loads again.
TEST_F(FileRoutineArchiveTest, ADateOutsideTheWritableYearsCostsOnlyItsRecord)
{
    const Routine kept = routine(QStringLiteral("Kept"));
    const struct {
        const char* name;
        const char* key;
        const char* date;
        // Whether the odd routine stays, and its lastRunAt then.
        bool stays;
        std::optional<QDateTime> lastRunAt;
    } cases[] = {
        { "created before the year 1 in UTC", "createdAt", "0001-01-01T00:30:00+01:00", false, {} },
        { "created after the year 9999 in UTC", "createdAt", "9999-12-31T23:30:00-01:00", false, {} },
        { "last run after the year 9999", "lastRunAt", "9999-12-31T23:30:00-01:00", true, {} },
        { "created on the first writable second", "createdAt", "0001-01-01T00:00:00Z", true, {} },
        { "last run on the last writable second", "lastRunAt", "9999-12-31T23:59:59Z", true, utc("9999-12-31T23:59:59Z") },
    };
    for (const auto& c : cases) {
        QDir(m_directory).removeRecursively();
        QDir().mkpath(m_directory);
        JSONValue::Object odd = *routine().toJson().object();
        odd[QString::fromUtf8(c.key)] = QString::fromUtf8(c.date);
        put(m_archive.path(),
            JSONText::write(JSONValue::object({ { QStringLiteral("routines"), JSONValue::Array { odd, kept.toJson() } } })));

        const QList<Routine> read = m_archive.load();
        ASSERT_EQ(read.size(), c.stays ? 2 : 1) << c.name;
        EXPECT_EQ(read.constLast(), kept) << c.name;
        if (c.stays) {
            EXPECT_EQ(read.constFirst().lastRunAt, c.lastRunAt) << c.name;
        }
        m_archive.save(read);
        EXPECT_EQ(m_archive.load(), read) << c.name << ": what is saved loads again";
        EXPECT_FALSE(QFileInfo::exists(m_archive.path() + QStringLiteral(".corrupt"))) << c.name;
    }
}

TEST_F(FileRoutineArchiveTest, ALowerCaseIdReads)
{
    QDir().mkpath(m_directory);
    put(m_archive.path(), oneRoutineWith("id", "6f1c2a52-0f43-4b7e-9d0a-1f6e3c4b5a69"));
    const QList<Routine> read = m_archive.load();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].id, QUuid::fromString(u"6F1C2A52-0F43-4B7E-9D0A-1F6E3C4B5A69"));
}

TEST_F(FileRoutineArchiveTest, AnOlderBackupIsNeverOverwritten)
{
    QDir().mkpath(m_directory);
    const QString backup = m_archive.path() + QStringLiteral(".corrupt");
    for (const QByteArray& bytes : { QByteArray("first"), QByteArray("second"), QByteArray("third") }) {
        put(m_archive.path(), bytes);
        EXPECT_TRUE(m_archive.load().isEmpty());
    }
    EXPECT_EQ(contents(backup), "third");
    EXPECT_EQ(contents(backup + QStringLiteral(".1")), "first");
    EXPECT_EQ(contents(backup + QStringLiteral(".2")), "second");

    // The next save starts a fresh file.
    m_archive.save({ routine() });
    EXPECT_EQ(m_archive.load().size(), 1);
}

TEST_F(FileRoutineArchiveTest, AFileThatCannotBeReadIsSetAsideToo)
{
    // Something that exists but cannot be read as a file.
    QDir().mkpath(m_archive.path());
    EXPECT_TRUE(m_archive.load().isEmpty());
    EXPECT_TRUE(QFileInfo(m_archive.path() + QStringLiteral(".corrupt")).isDir());

    m_archive.save({ routine() });
    EXPECT_EQ(m_archive.load().size(), 1);
}

// On a disk gone read-only the damaged file stays where it is, and no save
// writes over it: each says why it failed, until the move works, which the
// log tells too.
TEST_F(FileRoutineArchiveTest, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver)
{
    std::optional<SmallDisk> disk;
    if (!SmallDisk::mountOrSkip(disk))
        return;
    FileRoutineArchive archive(disk->path());
    const QByteArray damaged("{\"routines\": [");
    put(archive.path(), damaged);
    disk->setReadOnly(true);
    LogCapture log;
    EXPECT_TRUE(archive.load().isEmpty());
    EXPECT_EQ(log.lines().filter(QStringLiteral("does not decode")).size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("The damaged routines file could not be set aside (Read-only file "
                                                "system); it will not be saved over.")).size(), 1)
        << log.lines().join(u'\n').toStdString();

    const DataFile::WriteResult refused = archive.save({ routine() });
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, EROFS);

    // Writable again: the next save moves the damaged file before it writes.
    disk->setReadOnly(false);
    EXPECT_EQ(contents(archive.path()), damaged);
    const QString aside = archive.path() + QStringLiteral(".corrupt");
    EXPECT_TRUE(archive.save({ routine() }));
    EXPECT_EQ(contents(aside), damaged);
    EXPECT_EQ(archive.load().size(), 1);
    EXPECT_EQ(log.lines().filter(QStringLiteral("is set aside as")).size(), 1) << log.lines().join(u'\n').toStdString();
}

TEST_F(FileRoutineArchiveTest, ASaveThatCannotWriteChangesNothing)
{
    // The folder would have to be made inside a plain file.
    const QString plain = m_folder.filePath(QStringLiteral("plain"));
    put(plain, "keep");
    FileRoutineArchive blocked(plain + QStringLiteral("/Velkin"));
    blocked.save({ routine() });
    EXPECT_EQ(contents(plain), "keep");
    EXPECT_TRUE(blocked.load().isEmpty());

    // A folder in the file's place cannot be replaced by the new document.
    QDir().mkpath(m_archive.path());
    m_archive.save({ routine() });
    EXPECT_TRUE(QFileInfo(m_archive.path()).isDir());
}
