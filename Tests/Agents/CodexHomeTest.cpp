/*
 * Covers the files an agent run depends on: the directory that CodexHome fills with configuration,
 * rules and a skills folder, and the programs that CodexLocator finds on disk. The locator tests
 * build up a temporary tree step by step and ask again after each change, so their steps depend on
 * the order in which they stand.
 */
#include "Agents/CodexHome.h"
#include "Agents/CodexLocator.h"

#include "Core/Wozzles/CodexConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// alike to the caller.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates an empty file along with its parent folders. Qt's permission flags have one hex digit
// each for owner, user, group and others, so 0x7700 is rwx for the user alone and 0x6600 is the
// same without execute.
void makeExecutable(const QString& path, bool executable = true)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(executable ? QFileDevice::Permissions(0x7700) : QFileDevice::Permissions(0x6600));
}

TEST(CodexHomeTest, EachPrepareRewritesTheConfigurationAndTheRulesWithTheSharedMemory)
{
    QTemporaryDir data;
    const CodexHome home(CodexHome::defaultDirectory(data.path()));
    const QUrl server(u"https://velkin.example"_qs);
    home.prepare(server, u"/opt/velkin-computer"_qs, true, u"Old rules.\n"_qs, u"Likes tea."_qs);
    // Each argument but the server differs from the first call, so anything kept from that call
    // would show below. With empty memory, AGENTS.md holds the rules and nothing after them.
    home.prepare(server, std::nullopt, false, u"Rules.\n"_qs, QString());

    EXPECT_EQ(read(home.directory() + u"/config.toml"_qs), CodexConfig::toml(server, std::nullopt, false));
    EXPECT_EQ(read(home.directory() + u"/AGENTS.md"_qs), u"Rules.\n"_qs);
    EXPECT_TRUE(QFileInfo(home.directory() + u"/skills"_qs).isDir());
}

TEST(CodexLocatorTest, TheHelpersFolderWinsThenTheNamedProgramThenTheBuildFolder)
{
    QTemporaryDir root;
    const QString helpers = root.path() + u"/helpers"_qs;
    const QString executable = root.path() + u"/build/default/Sources/TessaryApp/Velkin"_qs;
    const QString named = root.path() + u"/named-codex"_qs;
    const QMap<QString, QString> environment { { u"TESSARY_CODEX"_qs, named } };

    makeExecutable(root.path() + u"/build/codex/codex"_qs);
    // The named program is set in the environment but does not exist yet, so the search goes on to
    // the build folder above the executable.
    EXPECT_EQ(CodexLocator::locate(helpers, executable, environment), root.path() + u"/build/codex/codex"_qs);
    // An executable outside the build tree gives no build folder to look in.
    EXPECT_EQ(CodexLocator::locate(helpers, root.path() + u"/elsewhere/Velkin"_qs, environment), std::nullopt);
    // Existing is not enough: without the execute permission the named file is passed over.
    makeExecutable(named, false);
    EXPECT_EQ(CodexLocator::locate(helpers, executable, environment), root.path() + u"/build/codex/codex"_qs);
    makeExecutable(named);
    EXPECT_EQ(CodexLocator::locate(helpers, executable, environment), named);
    makeExecutable(helpers + u"/codex"_qs);
    EXPECT_EQ(CodexLocator::locate(helpers, executable, environment), helpers + u"/codex"_qs);
}

TEST(CodexLocatorTest, ToolFoldersAndTheComputerHelperComeFromTheHelpersOrBesideTheExecutable)
{
    QTemporaryDir root;
    const QString helpers = root.path() + u"/helpers"_qs;
    const QString executable = root.path() + u"/bin/Velkin"_qs;
    // With no helpers folder, the tool directory falls back to the executable's own folder, even
    // before that exists; the computer helper has to be there as a file.
    EXPECT_EQ(CodexLocator::toolDirectories(helpers, executable), QStringList { root.path() + u"/bin"_qs });
    EXPECT_EQ(CodexLocator::computerHelper(helpers, executable), std::nullopt);
    makeExecutable(root.path() + u"/bin/velkin-computer"_qs);
    EXPECT_EQ(CodexLocator::computerHelper(helpers, executable), root.path() + u"/bin/velkin-computer"_qs);
    makeExecutable(helpers + u"/velkin-pdf"_qs);
    makeExecutable(helpers + u"/velkin-computer"_qs);
    EXPECT_EQ(CodexLocator::toolDirectories(helpers, executable), QStringList { helpers });
    EXPECT_EQ(CodexLocator::computerHelper(helpers, executable), helpers + u"/velkin-computer"_qs);
}

} // namespace
} // namespace velkin
