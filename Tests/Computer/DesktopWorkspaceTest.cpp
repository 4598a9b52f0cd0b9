#include "Computer/DesktopWorkspace.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TestProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace velkin {
namespace {

using namespace std::chrono_literals;

TEST(DesktopEntryTest, SplitsTheExecLineByItsOwnQuotingRulesAndFillsInTheLink)
{
    const QUrl link(QStringLiteral("https://example.com/?q=a b"));
    const struct {
        QString exec;
        std::optional<QStringList> command;
    } cases[] = {
        { QStringLiteral("firefox %u"), QStringList { QStringLiteral("firefox"),
                                            QStringLiteral("https://example.com/?q=a%20b") } },
        { QStringLiteral("\"/opt/My App/run\" --name=\"a \\\"b\\\"\" %i %F"),
            QStringList { QStringLiteral("/opt/My App/run"), QStringLiteral("--name=a \"b\"") } },
        { QStringLiteral("printf 100%% %U;rm"), QStringList { QStringLiteral("printf"), QStringLiteral("100%"),
                                                    QStringLiteral("%U;rm") } },
        { QStringLiteral("\"unterminated"), std::nullopt },
    };
    for (const auto& test : cases) {
        const DesktopEntry entry { QStringLiteral("app"), {}, QStringLiteral("App"), test.exec };
        EXPECT_EQ(entry.command(link), test.command) << test.exec.toStdString();
    }
}

TEST(DesktopEntryTest, OnlyVisibleApplicationsWithANameAndACommandCount)
{
    const QByteArray app = "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gedit %U\n"
                           "[Desktop Action new]\nName=Other\nExec=other\n";
    const auto entry = DesktopEntry::parse(QStringLiteral("/x/org.gnome.gedit.desktop"), app);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, QStringLiteral("org.gnome.gedit"));
    EXPECT_EQ(entry->name, QStringLiteral("Text Editor"));
    EXPECT_EQ(entry->exec, QStringLiteral("gedit %U"));
    for (const QByteArray& other : { QByteArray(app).replace("Type=Application", "Type=Link"),
             QByteArray(app).append("[Desktop Entry]\nHidden=true\n"), QByteArray("[Desktop Entry]\nType=Application\nName=X\n") })
        EXPECT_FALSE(DesktopEntry::parse(QStringLiteral("/x/y.desktop"), other)) << other.toStdString();
}

// Desktop entries in a private XDG data home and data folder.
class DesktopWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid() && m_system.isValid() && m_config.isValid());
        m_environment.set("XDG_DATA_HOME", m_home.path().toUtf8());
        m_environment.set("XDG_DATA_DIRS", m_system.path().toUtf8());
        m_environment.set("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_environment.set("XDG_CONFIG_DIRS", m_config.path().toUtf8());
    }

    void entry(const QTemporaryDir& root, const QString& id, const QString& name, const QString& exec)
    {
        QDir(root.path()).mkpath(QStringLiteral("applications"));
        QFile file(root.filePath(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, exec).toUtf8());
    }

    QTemporaryDir m_home;
    QTemporaryDir m_system;
    QTemporaryDir m_config;
    ScopedEnvironment m_environment;
    DesktopWorkspace m_workspace { nullptr };
};

TEST_F(DesktopWorkspaceTest, FindsAppsByNameOrIdTheUsersOwnFirst)
{
    entry(m_system, QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), QStringLiteral("editor"));
    entry(m_home, QStringLiteral("editor-custom"), QStringLiteral("Editor"), QStringLiteral("my-editor"));
    EXPECT_EQ(m_workspace.application(QStringLiteral(" \teditor ")).value().bundleID, QStringLiteral("editor-custom"));
    EXPECT_EQ(m_workspace.application(QStringLiteral("org.example.Editor")).value().name, QStringLiteral("Editor"));
    EXPECT_EQ(m_workspace.application(QStringLiteral("org.example.Editor.desktop")).value().bundleID,
        QStringLiteral("org.example.Editor"));
    EXPECT_FALSE(m_workspace.application(QStringLiteral("Edit")));
    EXPECT_FALSE(m_workspace.application(QStringLiteral("  ")));
}

TEST_F(DesktopWorkspaceTest, OpensLinksInTheSchemesHandlerWithoutAShellAndRefusesWhenThereIsNone)
{
    EXPECT_THROW(runAsync(m_workspace.open(QUrl(QStringLiteral("https://example.com")), std::nullopt)),
        WorkspaceError);
    EXPECT_FALSE(m_workspace.defaultBrowserBundleID());

    // The handler records its arguments; a shell would run what the link
    // smuggles in.
    const QString record = m_home.filePath(QStringLiteral("arguments"));
    entry(m_system, QStringLiteral("recorder"), QStringLiteral("Recorder"),
        QStringLiteral("/usr/bin/touch %f"));
    QFile defaults(m_config.filePath(QStringLiteral("mimeapps.list")));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\nx-scheme-handler/file=missing.desktop;recorder.desktop;\n");
    defaults.close();
    const QString smuggled = record + QStringLiteral(";touch ${HOME}x $(id)");
    runAsync(m_workspace.open(QUrl::fromLocalFile(smuggled), std::nullopt));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(smuggled); }, 5s));
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_EQ(DesktopWorkspace::handler(QStringLiteral("FILE")), QStringLiteral("recorder"));
}

TEST_F(DesktopWorkspaceTest, LaunchesAnEntryAndGivesItsProcess)
{
    entry(m_system, QStringLiteral("sleeper"), QStringLiteral("Sleeper"), QStringLiteral("sleep 30"));
    const auto app = m_workspace.application(QStringLiteral("Sleeper"));
    ASSERT_TRUE(app);
    const qint32 pid = runAsync(m_workspace.launch(*app));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
    ::kill(pid, SIGKILL);
}

} // namespace
} // namespace velkin
