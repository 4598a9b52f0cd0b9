#include "Core/Settings/AgentFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(AgentFolderTest, OnlyAnExistingFolderThatIsNoLinkCanBeChosen)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("work"));
    const QString file = root.filePath(QStringLiteral("notes.txt"));
    const QString link = root.filePath(QStringLiteral("shortcut"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(folder, link));

    EXPECT_EQ(AgentFolder::problem(folder), std::nullopt);
    EXPECT_EQ(AgentFolder::problem(folder + u'/'), std::nullopt);
    EXPECT_EQ(AgentFolder::problem(file), u"notes.txt is a file, not a folder.");
    EXPECT_EQ(AgentFolder::problem(link), u"shortcut is a link. Choose the folder itself.");
    EXPECT_TRUE(AgentFolder::problem(root.filePath(QStringLiteral("gone"))));
    EXPECT_TRUE(AgentFolder::problem(QStringLiteral("relative/path")));
    EXPECT_TRUE(AgentFolder::problem(u'/' + QString(10 * 1024 * 1024, u'a')));
}

TEST(AgentFolderTest, LabelAndSpokenForm)
{
    EXPECT_EQ(AgentFolder::label(std::nullopt), u"Velkin default");
    EXPECT_EQ(AgentFolder::label(QStringLiteral("/home/ada/Projects/")), u"Projects");
    EXPECT_EQ(AgentFolder::spoken(std::nullopt, QStringLiteral("/home/ada")), u"the default folder");
    EXPECT_EQ(AgentFolder::spoken(QStringLiteral("/home/ada/Work"), QStringLiteral("/home/ada")), u"~/Work");
    EXPECT_EQ(AgentFolder::spoken(QStringLiteral("/home/adam/Work"), QStringLiteral("/home/ada")), u"/home/adam/Work");
}

} // namespace
} // namespace velkin
