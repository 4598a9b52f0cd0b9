/*
 * Checks that the store keeps routines in memory, hands the full list to its archive and tells
 * observers when the list really changed. The fixture gives the store an archive in memory that
 * records the saves, and counts the store's signals. The file tests write a real file and read it
 * back through a second store, one of them on a disk that fills up.
 */
#include "Agents/RoutineStore.h"

#include "Core/Routines/FileRoutineArchive.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SmallDisk.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace velkin;

namespace {

// Keeps every list it is given.
class RecordingArchive final : public RoutineArchiving {
public:
    QList<Routine> stored;
    QList<QList<Routine>> saves;

    QList<Routine> load() override { return stored; }
    // The attempt is recorded even when it fails, but only a successful save changes what load
    // returns.
    DataFile::WriteResult save(const QList<Routine>& routines) override
    {
        saves.append(routines);
        if (!failure)
            stored = routines;
        return { QStringLiteral("routines.json"), failure };
    }
    // The error number every save fails with; none while zero.
    int failure = 0;
};

// The id is new on each call. The creation time is a parameter because the store sorts a chat's
// routines by it.
Routine routine(const QUuid& chatID, QTime createdAt, QString title = QStringLiteral("Digest"))
{
    return Routine(QUuid::createUuid(), chatID, QStringLiteral("key"), std::move(title), QStringLiteral("Do it."),
        RoutineSchedule { RoutineSchedule::Every { 2 } }, QDateTime(QDate(2025, 3, 7), createdAt, Qt::UTC));
}

class RoutineStoreTest : public ::testing::Test {
protected:
    RoutineStoreTest()
    {
        ensureCoreApplication();
        QObject::connect(&m_store, &RoutineStore::routinesChanged, [this] { ++m_changes; });
    }

    RecordingArchive m_archive;
    // Uses the archive above, which has to be created before it and destroyed after it.
    RoutineStore m_store { &m_archive };
    int m_changes = 0;
    const QUuid m_chat = QUuid::createUuid();
};

} // namespace

TEST_F(RoutineStoreTest, EveryChangeIsSavedAtOnce)
{
    const Routine first = routine(m_chat, QTime(9, 0));
    m_store.add(first);
    ASSERT_EQ(m_archive.saves.size(), 1);
    EXPECT_EQ(m_archive.saves.last(), QList { first });

    m_store.update(first.id, [](Routine& r) { r.title = QStringLiteral("Renamed"); });
    EXPECT_EQ(m_archive.saves.size(), 2);
    EXPECT_EQ(m_store.routine(first.id)->title, QStringLiteral("Renamed"));

    // An unknown id: there is nothing to change, so nothing is saved.
    m_store.update(QUuid::createUuid(), [](Routine& r) { r.title = QStringLiteral("never"); });
    EXPECT_EQ(m_archive.saves.size(), 2);

    // Removing an unknown id does save, but the list is the same and observers aren't told.
    m_store.remove(QUuid::createUuid());
    EXPECT_EQ(m_archive.saves.size(), 3);
    EXPECT_EQ(m_archive.saves.last().size(), 1);

    m_store.removeAll(m_chat);
    EXPECT_TRUE(m_archive.saves.last().isEmpty());
    // Four saves but three signals: adding, renaming and removing the chat's routines.
    EXPECT_EQ(m_changes, 3);
}

TEST_F(RoutineStoreTest, ObserversHearOnlyRealChanges)
{
    m_archive.stored = { routine(m_chat, QTime(9, 0)) };
    m_store.load();
    EXPECT_EQ(m_changes, 1);
    // Loading the same list again is no change. Loading doesn't write back either.
    m_store.load();
    EXPECT_EQ(m_changes, 1);
    EXPECT_TRUE(m_archive.saves.isEmpty());
}

TEST_F(RoutineStoreTest, LookUps)
{
    const QUuid other = QUuid::createUuid();
    Routine nine = routine(m_chat, QTime(9, 0), QStringLiteral("nine"));
    Routine ten = routine(m_chat, QTime(10, 0), QStringLiteral("ten"));
    Routine alsoTen = routine(m_chat, QTime(10, 0), QStringLiteral("also ten"));
    // Set before the loop below, which adds copies of these routines.
    nine.runningTaskID = QStringLiteral("task-7");
    for (const Routine& r : { nine, ten, routine(other, QTime(11, 0)), alsoTen })
        m_store.add(r);

    const auto titles = [](const QList<Routine>& routines) {
        QStringList result;
        for (const Routine& r : routines)
            result.append(r.title);
        return result;
    };
    // Newest first, and routines made at the same time keep the order they were added in: "ten"
    // before "also ten", although another chat's routine came between them.
    EXPECT_EQ(titles(m_store.routines(m_chat)),
        (QStringList { QStringLiteral("ten"), QStringLiteral("also ten"), QStringLiteral("nine") }));
    EXPECT_EQ(m_store.routineRunning(QStringLiteral("task-7"))->id, nine.id);
    EXPECT_FALSE(m_store.routineRunning(QStringLiteral("task-8")));
    EXPECT_FALSE(m_store.routine(QUuid::createUuid()));
}

TEST_F(RoutineStoreTest, WithoutAnArchiveRoutinesLiveInMemory)
{
    // Has nowhere to save to, and adding and updating have to work all the same.
    RoutineStore memoryOnly;
    const Routine r = routine(m_chat, QTime(9, 0));
    memoryOnly.add(r);
    memoryOnly.update(r.id, [](Routine& stored) { stored.runsSoon = true; });
    EXPECT_TRUE(memoryOnly.routine(r.id)->runsSoon);
}

TEST(RoutineStoreFileTest, RoundTripThroughTheFile)
{
    ensureCoreApplication();
    QTemporaryDir folder;
    FileRoutineArchive archive(folder.filePath(QStringLiteral("Velkin")));
    RoutineStore store(&archive);
    store.load();
    const Routine r = routine(QUuid::createUuid(), QTime(9, 0));
    store.add(r);
    EXPECT_TRUE(QFileInfo::exists(archive.path()));

    // A second store on the same file. Whole routines are compared, so a field lost or changed on
    // the way through the file would show.
    RoutineStore reopened(&archive);
    reopened.load();
    EXPECT_EQ(reopened.routines(), QList { r });
}

// A routine added while the disk is full stays in the store; the file keeps
// the routines it held, which a restart reads without setting anything
// aside, and the next change saves them all.
TEST(RoutineStoreFileTest, ARoutineAddedWhileTheDiskIsFullIsSavedWithTheNextChange)
{
    ensureCoreApplication();
    std::optional<SmallDisk> disk;
    if (!SmallDisk::mountOrSkip(disk))
        return;
    FileRoutineArchive archive(disk->path());
    RoutineStore store(&archive);
    const Routine first = routine(QUuid::createUuid(), QTime(9, 0));
    store.add(first);
    // Filled only after the first save, so that the file has an earlier list to keep.
    disk->fill();
    const Routine second = routine(QUuid::createUuid(), QTime(10, 0));
    store.add(second);
    EXPECT_EQ(store.routines(), (QList { first, second }));
    EXPECT_TRUE(store.saves().isFailing());
    RoutineStore restarted(&archive);
    restarted.load();
    EXPECT_EQ(restarted.routines(), QList { first });
    EXPECT_FALSE(QFileInfo::exists(archive.path() + QStringLiteral(".corrupt")));

    disk->makeRoom();
    // Changes the first routine, not the one that wasn't saved. A save writes the whole list, so
    // the second gets into the file as well.
    store.update(first.id, [](Routine& stored) { stored.runsSoon = true; });
    EXPECT_FALSE(store.saves().isFailing());
    restarted.load();
    EXPECT_EQ(restarted.routines(), store.routines());
}

