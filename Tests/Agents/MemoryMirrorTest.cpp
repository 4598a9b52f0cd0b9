#include "Agents/MemoryWorld.h"

#include "Core/Memory/MemoryRules.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

class MemoryMirrorTest : public ::testing::Test {
protected:
    // The server and the files agree on these texts, at revision 4.
    void synced(const QString& profile, const QString& volatileText)
    {
        m_world.server.memory = { profile, volatileText, 4 };
        runAsync(m_world.mirror->pull());
        m_world.server.calls.clear();
    }

    MemoryMirror& mirror() { return *m_world.mirror; }

    MemoryWorld m_world;
};

} // namespace

TEST_F(MemoryMirrorTest, PullWritesTheFilesAndTheStateAtomically)
{
    EXPECT_EQ(mirror().current(), MemoryFiles::empty());
    synced(QStringLiteral("Likes tea.\n"), QStringLiteral("Moving house."));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "Likes tea.\n");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "Moving house.");
    EXPECT_EQ(mirror().current(), (MemoryFiles { QStringLiteral("Likes tea.\n"), QStringLiteral("Moving house."), 4 }));
    EXPECT_EQ(mirror().state().lastPulledAt, m_world.clock.now());

    // Only the finished files are left in the folders: no temporary file.
    EXPECT_EQ(QDir(QFileInfo(m_world.profilePath()).path()).entryList(QDir::Files).size(), 2);

    // A relaunch reads the same state back.
    EXPECT_EQ(m_world.reopenedMirror()->state(), mirror().state());
}

TEST_F(MemoryMirrorTest, NothingEditedMeansNoServerCall)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_TRUE(m_world.server.calls.isEmpty());

    // A deleted file comes back from the last synced text and is no edit.
    QFile::remove(m_world.profilePath());
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "p");
    EXPECT_TRUE(m_world.server.calls.isEmpty());

    // A file that is not UTF-8 reads as the last synced text and stays as it is.
    MemoryWorld::write(m_world.volatilePath(), QByteArray("\xff\xfe broken"));
    EXPECT_EQ(mirror().current().volatileText, QStringLiteral("v"));
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), QByteArray("\xff\xfe broken"));
}

TEST_F(MemoryMirrorTest, AnEditIsSavedAndTheFilesShowTheServersText)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.server.tidy = [](QString text) { return text.trimmed(); };
    MemoryWorld::write(m_world.profilePath(), "  Likes green tea.  ");
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(m_world.server.memory, (MemoryFiles { QStringLiteral("Likes green tea."), QStringLiteral("v"), 5 }));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "Likes green tea.");
    EXPECT_EQ(mirror().state().lastSynced, m_world.server.memory);
}

TEST_F(MemoryMirrorTest, OneSaveAtATimeAndANewerEditIsKept)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.server.delay = 2s;
    MemoryWorld::write(m_world.profilePath(), "first edit");
    auto first = mirror().pushIfEdited();
    EXPECT_TRUE(mirror().isPushing());
    EXPECT_FALSE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(m_world.server.calls, QStringList { QStringLiteral("save") });

    // The user edits the other file while the save is under way.
    MemoryWorld::write(m_world.volatilePath(), "second edit");
    m_world.clock.advance(2s);
    EXPECT_TRUE(runAsync(std::move(first)));
    EXPECT_EQ(mirror().state().lastSynced, (MemoryFiles { QStringLiteral("first edit"), QStringLiteral("v"), 5 }));
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "second edit");

    // The next push sends the newer edit on the stored revision.
    m_world.server.delay = 0s;
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(m_world.server.memory, (MemoryFiles { QStringLiteral("first edit"), QStringLiteral("second edit"), 6 }));
}

TEST_F(MemoryMirrorTest, AConflictKeepsTheUsersEditAndTakesTheServersOtherDocument)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    // Another device changed both documents meanwhile; the user edited one.
    m_world.server.memory = { QStringLiteral("p from elsewhere"), QStringLiteral("v from elsewhere"), 9 };
    MemoryWorld::write(m_world.profilePath(), "my edit");
    EXPECT_TRUE(runAsync(mirror().pushIfEdited()));
    EXPECT_EQ(m_world.server.calls, (QStringList { QStringLiteral("save"), QStringLiteral("fetch"), QStringLiteral("save") }));
    EXPECT_EQ(m_world.server.memory, (MemoryFiles { QStringLiteral("my edit"), QStringLiteral("v from elsewhere"), 10 }));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "my edit");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "v from elsewhere");
    EXPECT_EQ(mirror().state().lastSynced, m_world.server.memory);
}

TEST_F(MemoryMirrorTest, AnUnsentEditHoldsServerTextsBack)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.server.failNext(QStringLiteral("save"), MemoryServerError(MemoryServerError::Unreachable {}));
    m_world.server.failNext(QStringLiteral("save"), MemoryServerError(MemoryServerError::Full {}));
    MemoryWorld::write(m_world.profilePath(), "my edit");
    EXPECT_FALSE(runAsync(mirror().pushIfEdited()));
    // A pull stops before fetching while the edit is unsent.
    runAsync(mirror().pull());
    EXPECT_EQ(m_world.server.calls, (QStringList { QStringLiteral("save"), QStringLiteral("save") }));

    // An update is accepted, but its answer does not overwrite the edit.
    EXPECT_TRUE(runAsync(mirror().update({ {}, { { MemoryFile::Volatile, QStringLiteral("x") } } })));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "my edit");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "v");
    EXPECT_EQ(mirror().state().lastSynced.revision, 4);
}

TEST_F(MemoryMirrorTest, ClearingDropsTheAnswersUnderWay)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.server.delay = 1s;
    auto pull = mirror().pull();
    mirror().clear();
    EXPECT_FALSE(QFileInfo::exists(m_world.profilePath()));
    EXPECT_FALSE(QFileInfo::exists(m_world.statePath()));
    m_world.clock.advance(1s);
    runAsync(std::move(pull));
    EXPECT_EQ(mirror().state(), MemoryState());
    EXPECT_FALSE(QFileInfo::exists(m_world.profilePath()));
    EXPECT_EQ(mirror().epoch(), 1);
}

TEST_F(MemoryMirrorTest, RememberThreeLinesWithTheSecondFailing)
{
    synced(QString(), QString());
    const QList<RememberedLine> lines {
        { MemoryFile::Profile, QStringLiteral("one") },
        { MemoryFile::Profile, QStringLiteral("two") },
        { MemoryFile::Volatile, QStringLiteral("three") },
    };
    // Let the first call through, fail the second.
    m_world.server.delay = 1s;
    auto remembering = mirror().remember(lines);
    m_world.clock.advance(1s);
    m_world.server.failNext(QStringLiteral("remember"), MemoryServerError(MemoryServerError::Unreachable {}));
    m_world.clock.advance(2s);
    runAsync(std::move(remembering));

    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "- one\n");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "- three\n");
    EXPECT_EQ(mirror().state().pending, QList<RememberedLine> { lines[1] });
    EXPECT_EQ(mirror().state().rememberedAt, QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC));
}

TEST_F(MemoryMirrorTest, AtMostTenLinesWait)
{
    QList<RememberedLine> lines;
    for (int i = 0; i < 11; ++i) {
        lines.append({ MemoryFile::Volatile, QString::number(i) });
        m_world.server.failNext(QStringLiteral("remember"), MemoryServerError(MemoryServerError::Full {}));
    }
    runAsync(mirror().remember(lines));
    EXPECT_EQ(mirror().state().pending, lines.mid(1));
    EXPECT_EQ(m_world.reopenedMirror()->state().pending, lines.mid(1));
}

TEST_F(MemoryMirrorTest, TurnsGetTextsClippedAtALineEnd)
{
    QString profile = QString(2800, u'a') + u'\n' + QString(699, u'b');
    synced(profile, QString(2500, u'c'));
    EXPECT_EQ(mirror().current().profile, QString(2800, u'a'));
    EXPECT_EQ(mirror().current().volatileText, QString(2000, u'c'));
    EXPECT_EQ(mirror().current().revision, 4);
}

TEST_F(MemoryMirrorTest, RefreshPullsOnlyWhenThePullIsOld)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.clock.advance(599s);
    runAsync(mirror().refreshIfNeeded());
    EXPECT_TRUE(m_world.server.calls.isEmpty());
    m_world.clock.advance(1s);
    runAsync(mirror().refreshIfNeeded());
    EXPECT_EQ(m_world.server.calls, QStringList { QStringLiteral("fetch") });
}

TEST_F(MemoryMirrorTest, ForgettingOverwritesAnUnsentEdit)
{
    synced(QStringLiteral("p"), QStringLiteral("v"));
    m_world.server.failNext(QStringLiteral("save"), MemoryServerError(MemoryServerError::Unreachable {}));
    MemoryWorld::write(m_world.profilePath(), "unsent");
    runAsync(mirror().remember({ { MemoryFile::Profile, QStringLiteral("line") } }));
    m_world.server.failNext(QStringLiteral("forget"), MemoryServerError(MemoryServerError::Unreachable {}));
    EXPECT_FALSE(runAsync(mirror().forget()));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "unsent");

    EXPECT_TRUE(runAsync(mirror().forget()));
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "");
    EXPECT_EQ(MemoryWorld::read(m_world.volatilePath()), "");
    EXPECT_TRUE(mirror().state().pending.isEmpty());
    EXPECT_FALSE(mirror().state().rememberedAt);
}

TEST_F(MemoryMirrorTest, PreparingTheFolderRestoresTheFiles)
{
    const QString folder = runAsync(mirror().prepareFolder());
    EXPECT_EQ(folder, QFileInfo(m_world.profilePath()).path());
    EXPECT_EQ(MemoryWorld::read(m_world.profilePath()), "");
    EXPECT_TRUE(m_world.server.calls.isEmpty());
}

TEST_F(MemoryMirrorTest, AnUpdatesFailureReachesTheCaller)
{
    m_world.server.failNext(QStringLiteral("update"), MemoryServerError(MemoryServerError::Rejected { 422 }));
    try {
        runAsync(mirror().update({}));
        FAIL() << "the failure was swallowed";
    } catch (const MemoryServerError& error) {
        EXPECT_EQ(error, MemoryServerError(MemoryServerError::Rejected { 422 }));
    }
}

// A memory file that cannot take the server's newer text is never taken for
// an edit of the user's: nothing older goes back to the server over it, and
// the first pull once there is room brings the file up to date.
TEST(MemoryMirrorDiskTest, AFileThatCouldNotTakeTheServersTextIsNeverSentBack)
{
    ensureCoreApplication();
    std::optional<SmallDisk> disk;
    if (!SmallDisk::mountOrSkip(disk))
        return;
    FakeClock clock;
    ScriptedMemoryServer server { clock };
    MemoryMirror mirror({ server, clock }, disk->filePath(QStringLiteral("memory")),
        disk->filePath(QStringLiteral("memory-state.json")));
    const QString volatilePath = disk->filePath(QStringLiteral("memory/VOLATILE.md"));
    server.memory = { QStringLiteral("p"), QStringLiteral("v"), 4 };
    runAsync(mirror.pull());
    ASSERT_EQ(MemoryWorld::read(volatilePath), "v");

    disk->fill();
    // Remembered from another device meanwhile.
    server.memory = { QStringLiteral("p"), QStringLiteral("v and more"), 5 };
    runAsync(mirror.pull());
    EXPECT_EQ(MemoryWorld::read(volatilePath), "v");
    EXPECT_TRUE(mirror.saves().isFailing());
    server.calls.clear();
    EXPECT_TRUE(runAsync(mirror.pushIfEdited()));
    EXPECT_TRUE(server.calls.isEmpty()) << server.calls.join(u',').toStdString();
    EXPECT_EQ(server.memory.volatileText, QStringLiteral("v and more"));

    disk->makeRoom();
    runAsync(mirror.pull());
    EXPECT_EQ(MemoryWorld::read(volatilePath), "v and more");
    EXPECT_FALSE(mirror.saves().isFailing());
    EXPECT_EQ(mirror.state().lastSynced, server.memory);
}

