#include "Core/Support/FolderHandle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace velkin {
namespace {

class FolderHandleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(path(u"agent/real"_qs)));
        ASSERT_TRUE(QFile::link(outside.path(), path(u"agent/out"_qs)));
        writeOutside("kept");
    }

    QString path(const QString& relative) const { return root.path() + u'/' + relative; }
    void writeOutside(const QByteArray& bytes)
    {
        QFile file(outside.path() + u"/target"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QByteArray outsideTarget() const
    {
        QFile file(outside.path() + u"/target"_qs);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QTemporaryDir outside;
};

TEST_F(FolderHandleTest, FoldersAreWalkedWithoutFollowingLinksOrLeavingUpwards)
{
    const auto agent = FolderHandle::open(path(u"agent"_qs));
    ASSERT_TRUE(agent);
    const auto made = agent->folder(u"a/b"_qs, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->path(), path(u"agent/a/b"_qs));
    EXPECT_TRUE(QFileInfo(path(u"agent/a/b"_qs)).isDir());
    EXPECT_TRUE(agent->folder(QString())) << "the folder itself";

    const struct {
        const char* why;
        QString relative;
        bool create;
        int error;
    } refused[] = {
        { "a link", u"out/x"_qs, true, ENOTDIR },
        { "the way up", u"real/../out"_qs, true, EINVAL },
        { "here again", u"real/./b"_qs, true, EINVAL },
        { "missing", u"nowhere"_qs, false, ENOENT },
    };
    for (const auto& test : refused) {
        SCOPED_TRACE(test.why);
        EXPECT_FALSE(agent->folder(test.relative, test.create));
        EXPECT_EQ(agent->error(), test.error);
    }
    EXPECT_FALSE(QFileInfo::exists(outside.path() + u"/x"_qs));

    EXPECT_FALSE(FolderHandle::open(path(u"agent/out"_qs))) << "a folder that is a link itself";
    EXPECT_TRUE(FolderHandle::openFollowingLinks(path(u"agent/out"_qs)));
}

TEST_F(FolderHandleTest, FilesAreReadAndWrittenInTheFolderOnly)
{
    const auto agent = FolderHandle::open(path(u"agent"_qs));
    ASSERT_TRUE(agent);
    ASSERT_TRUE(QFile::link(outside.path() + u"/target"_qs, path(u"agent/link"_qs)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"agent/pipe"_qs)).constData(), 0600), 0);

    EXPECT_FALSE(agent->createFile(u"link"_qs, "new")) << "nothing is written through a link";
    EXPECT_EQ(agent->error(), EEXIST);
    EXPECT_EQ(agent->readFile(u"link"_qs, 100), std::nullopt);
    EXPECT_EQ(agent->readFile(u"pipe"_qs, 100), std::nullopt);

    ASSERT_TRUE(agent->createFile(u"note"_qs, "twelve bytes"));
    EXPECT_EQ(agent->readFile(u"note"_qs, 12), QByteArray("twelve bytes"));
    EXPECT_EQ(agent->readFile(u"note"_qs, 11), std::nullopt) << "over the limit";

    // "note\0.pdf" would reach the file system as "note".
    for (const QString& name : { u"note"_qs + QChar(0) + u".pdf"_qs, u"note\n"_qs }) {
        EXPECT_FALSE(agent->replaceFile(name, "x"));
        EXPECT_EQ(agent->error(), EINVAL);
        EXPECT_FALSE(agent->createFile(name, "x"));
        EXPECT_FALSE(agent->contains(name));
        EXPECT_FALSE(agent->remove(name));
        EXPECT_FALSE(agent->folder(name, true));
    }
    EXPECT_EQ(agent->readFile(u"note"_qs + QChar(0), 12), std::nullopt);
    EXPECT_EQ(agent->readFile(u"note"_qs, 12), QByteArray("twelve bytes"));

    // A name of the folder itself only: never one a level up or further down.
    QFile above(path(u"secret"_qs));
    ASSERT_TRUE(above.open(QIODevice::WriteOnly) && above.write("above") == 5);
    above.close();
    ASSERT_TRUE(agent->folder(u"real"_qs)->createFile(u"inner"_qs, "deeper"));
    for (const QString& name : { u"../secret"_qs, u"real/inner"_qs, u".."_qs, u"."_qs, QString() })
        EXPECT_EQ(agent->readFile(name, 100), std::nullopt) << name.toStdString();

    // Replacing puts a file where the link was and leaves its target alone.
    ASSERT_TRUE(agent->replaceFile(u"link"_qs, "replaced"));
    EXPECT_EQ(agent->readFile(u"link"_qs, 100), QByteArray("replaced"));
    EXPECT_EQ(outsideTarget(), QByteArray("kept"));
    EXPECT_FALSE(agent->replaceFile(u"../escape"_qs, "x"));

    ASSERT_TRUE(QFile::link(outside.path() + u"/target"_qs, path(u"agent/second"_qs)));
    EXPECT_TRUE(agent->remove(u"second"_qs));
    EXPECT_EQ(outsideTarget(), QByteArray("kept"));
    QStringList names = agent->entryNames();
    names.sort();
    EXPECT_EQ(names, QStringList({ u"link"_qs, u"note"_qs, u"out"_qs, u"pipe"_qs, u"real"_qs }))
        << "no temporary file is left behind";
}

} // namespace
} // namespace velkin
