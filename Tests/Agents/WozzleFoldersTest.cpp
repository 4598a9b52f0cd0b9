/*
 * Checks, on a real file system in temporary directories, how agent folders are made and filled
 * and how the files an agent delivers are found again. The first fixture creates folders under a
 * base path, then has rules, screenshots and attachments written into them, including when links
 * have been put in their place. The second writes files with chosen modification times and
 * compares what the scanner returns with and without names to look for.
 */
#include "Agents/DeliverableScanner.h"
#include "Agents/WozzleFolders.h"

#include "Core/Wozzles/WozzleInstructions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Makes the missing parent directories first, since opening a file for writing does not create
// them. A failed open or a short write gives false, so callers wrap it in ASSERT_TRUE.
bool write(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// it exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets a file's modification time to `seconds` after the start.
void touch(const QString& path, const QDateTime& start, int seconds)
{
    const qint64 when = start.toSecsSinceEpoch() + seconds;
    const utimbuf times { time_t(when), time_t(when) };
    // A fatal assertion in a helper returns from the helper alone; the calling test is marked
    // failed but runs on.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

WozzleProfile profile(const QString& folder)
{
    WozzleIdentity identity { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    identity.name = QStringLiteral("Ada");
    identity.job = QStringLiteral("Reads the news");
    return WozzleProfile::fromIdentity(identity, folder);
}

class WozzleFoldersTest : public ::testing::Test {
protected:
    // Comes before base, which is built from its path. The projects/agents directories below it do
    // not exist until a test or the code makes them.
    QTemporaryDir root;
    QString base = root.path() + QStringLiteral("/projects/agents");
    WozzleFolders folders { [this] { return base; } };
};

// A plain file called ada already takes the name, so the first folder becomes ada-2. ADA gives the
// same lower-case name and finds both taken, hence ada-3. A name with no usable characters falls
// back to wozzle.
TEST_F(WozzleFoldersTest, NewFoldersAreUniqueInTheBaseAgainstFilesToo)
{
    ASSERT_TRUE(write(base + QStringLiteral("/ada")));
    EXPECT_EQ(folders.makeFolder(QStringLiteral("Ada")), base + QStringLiteral("/ada-2"));
    EXPECT_EQ(folders.makeFolder(QStringLiteral("ADA")), base + QStringLiteral("/ada-3"));
    EXPECT_EQ(folders.makeFolder(QStringLiteral("🦊")), base + QStringLiteral("/wozzle"));
}

// The folder is deleted after being made, so the first ensure has to build it from nothing. The
// second runs over existing content: the kept input must survive, and a memory file of blank lines
// must count as no memory, which is why the expected rules are built with nullopt.
TEST_F(WozzleFoldersTest, EnsuringRemakesTheFolderAndRewritesItsRulesKeepingWhatIsInside)
{
    const QString folder = folders.makeFolder(QStringLiteral("Ada"));
    QDir(folder).removeRecursively();
    folders.ensure(folder, profile(folder));
    ASSERT_TRUE(write(folder + QStringLiteral("/.velkin/inputs/keep.jpg")));
    ASSERT_TRUE(write(folder + QStringLiteral("/MEMORY.md"), "\n\n"));
    folders.ensure(folder, profile(folder));

    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.velkin/pdf")).isDir());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/.velkin/inputs/keep.jpg")));
    EXPECT_EQ(QString::fromUtf8(readBytes(folder + QStringLiteral("/AGENTS.md"))),
        WozzleInstructions::wozzle(profile(folder), std::nullopt));
}

TEST_F(WozzleFoldersTest, NothingIsWrittenThroughALinkTheAgentLeft)
{
    QTemporaryDir outside;
    const QString folder = folders.makeFolder(QStringLiteral("Ada"));
    folders.ensure(folder, profile(folder));
    // The agent swaps its rules file and an attachment's name for links out.
    ASSERT_TRUE(write(outside.path() + QStringLiteral("/target"), "precious"));
    // Creating a link fails while its name is in use, so the real rules file has to go first.
    QFile::remove(folder + QStringLiteral("/AGENTS.md"));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/target"), folder + QStringLiteral("/AGENTS.md")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/target"), folder + QStringLiteral("/cat.jpg")));

    folders.ensure(folder, profile(folder));
    const QStringList copied
        = folders.copyAttachments({ ImageAttachment { QUuid(), QStringLiteral("Cat.png"), "jpeg", {} } }, folder);

    // The unchanged target shows that neither call wrote through a link. The rules file is a
    // regular file again, while the linked cat.jpg counts as a taken name, so the attachment lands
    // in cat-2.jpg.
    EXPECT_EQ(readBytes(outside.path() + QStringLiteral("/target")), "precious");
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/AGENTS.md")).isSymLink());
    EXPECT_EQ(copied, QStringList { folder + QStringLiteral("/cat-2.jpg") });

    // A hidden folder swapped for a link is not written into either.
    QDir(folder + QStringLiteral("/.velkin/inputs")).removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), folder + QStringLiteral("/.velkin/inputs")));
    // Screenshots are skipped quietly with an empty list, whereas ensure throws for the same
    // swapped folder.
    EXPECT_TRUE(folders.writeScreenshots({ "shot" }, QStringLiteral("task"), folder).isEmpty());
    EXPECT_FALSE(QFile::exists(outside.path() + QStringLiteral("/task-1.jpg")));
    EXPECT_THROW(folders.ensure(folder, profile(folder)), std::exception);
}

TEST_F(WozzleFoldersTest, AnAgentFolderThatIsALinkIsRefused)
{
    QTemporaryDir elsewhere;
    const QString folder = base + QStringLiteral("/linked");
    // The base must exist before a link can be placed in it.
    QDir().mkpath(base);
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_THROW(folders.ensure(folder, profile(folder)), std::exception);
    EXPECT_FALSE(QFile::exists(elsewhere.path() + QStringLiteral("/AGENTS.md")));
}

// Screenshots are numbered from 1 after the given prefix. Attachments keep their lower-cased base
// name, take the jpg extension, and get a number only from the second clash on: photo.jpg, then
// photo-2.jpg.
TEST_F(WozzleFoldersTest, ScreenshotsAndAttachmentsAreNumberedAndMadeUnique)
{
    const QString folder = folders.makeFolder(QStringLiteral("Ada"));
    folders.ensure(folder, profile(folder));
    EXPECT_EQ(folders.writeScreenshots({ "1", "2" }, QStringLiteral("t"), folder),
        (QStringList { folder + u"/.velkin/inputs/t-1.jpg"_qs, folder + u"/.velkin/inputs/t-2.jpg"_qs }));
    const ImageAttachment photo { QUuid(), QStringLiteral("Photo.heic"), "jpeg", {} };
    EXPECT_EQ(folders.copyAttachments({ photo, photo }, folder),
        (QStringList { folder + u"/photo.jpg"_qs, folder + u"/photo-2.jpg"_qs }));
    EXPECT_EQ(readBytes(folder + u"/photo.jpg"_qs), "jpeg");
}

class DeliverableScannerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Whole seconds, as file times are set here.
    QDateTime start = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600, Qt::UTC);

    QString path(const QString& relative) const { return folder.path() + u'/' + relative; }
    QList<WozzleFile> files(const QStringList& named) const
    {
        return DeliverableScanner::files(folder.path(), named, start);
    }
};

// All four files are recent, yet newer.md is not returned: once a named file is accepted, the scan
// adds nothing. ./a.pdf is the same file as a.pdf and is listed once. The upper-case extension
// still gives the Web kind.
TEST_F(DeliverableScannerTest, NamedFilesInsideTheFolderWinInTheirOrder)
{
    for (const QString& name : { u"b.txt"_qs, u"a.pdf"_qs, u"Page.HTML"_qs, u"newer.md"_qs })
        ASSERT_TRUE(write(path(name)));
    EXPECT_EQ(files({ u"a.pdf"_qs, u"./a.pdf"_qs, u"b.txt"_qs }),
        (QList<WozzleFile> { WozzleFile(u"a.pdf"_qs), WozzleFile(u"b.txt"_qs) }));
    EXPECT_EQ(files({ u"Page.HTML"_qs }).first().kind, WozzleFile::Kind::Web);
}

TEST_F(DeliverableScannerTest, NamesThatLeaveTheFolderOrAreTheAgentsOwnFallBackToTheScan)
{
    QTemporaryDir outside;
    ASSERT_TRUE(write(outside.path() + u"/secret.txt"_qs));
    ASSERT_TRUE(QFile::link(outside.path() + u"/secret.txt"_qs, path(u"link.txt"_qs)));
    ASSERT_TRUE(write(path(u"MEMORY.md"_qs)));
    ASSERT_TRUE(write(path(u".velkin/inputs/shot.jpg"_qs)));
    ASSERT_TRUE(write(path(u"old.csv"_qs)));
    ASSERT_TRUE(write(path(u"made/chart.png"_qs)));
    // One second before the start is too old, and exactly at the start is still included.
    touch(path(u"old.csv"_qs), start, -1);
    touch(path(u"made/chart.png"_qs), start, 0);

    // Each name is turned down for its own reason: a path out of the folder, a link out of it, the
    // agent's memory, a hidden input and a missing file. The scan then leaves out the link, the
    // memory and the input too, though they are recent, and finds the chart in a subfolder.
    const QList<WozzleFile> found = files({ u"../"_qs + QFileInfo(outside.path()).fileName() + u"/secret.txt"_qs,
        u"link.txt"_qs, u"MEMORY.md"_qs, u".velkin/inputs/shot.jpg"_qs, u"missing.pdf"_qs });
    EXPECT_EQ(found, QList<WozzleFile> { WozzleFile(u"made/chart.png"_qs) });
}

TEST_F(DeliverableScannerTest, TheScanListsTheThreeNewestChangesSinceTheStart)
{
    const QList<std::pair<QString, int>> changes { { u"ten.md"_qs, 600 }, { u"five.md"_qs, 300 },
        { u"two.md"_qs, 120 }, { u"one.md"_qs, 60 } };
    for (const auto& [name, seconds] : changes) {
        ASSERT_TRUE(write(path(name)));
        // Has to follow the write, which sets the modification time to now.
        touch(path(name), start, seconds);
    }
    // Four files qualify and three are returned, newest first, so one.md at 60 seconds drops out.
    EXPECT_EQ(files({}),
        (QList<WozzleFile> { WozzleFile(u"ten.md"_qs), WozzleFile(u"five.md"_qs), WozzleFile(u"two.md"_qs) }));
}

} // namespace
} // namespace velkin
