/*
 * Checks how apps are found by name or id, how links reach their handlers and how entries are
 * launched, by asking a separate probe process. A test writes desktop entries and a defaults list
 * under a temporary root, passes the probe a flat list of requests, and compares the answer lines,
 * the log and the files that launched programs leave behind. Entries must be written before the
 * probe that is to see them is started.
 */
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Desktop entries in private XDG folders, asked about through the workspace
// probe (GIO reads the folders once per process):
//   <root>/data/home/applications     the user's own entries
//   <root>/data/system/applications   the system's entries
//   <root>/config/mimeapps.list       the defaults
//   <root>/agents/a1                  a folder an agent can write
class DesktopWorkspaceTest : public ::testing::Test {
protected:
    // The folders have to exist before a test writes entries, since opening a file for writing
    // does not create its parent folders.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : { "data/home/applications", "data/system/applications", "config", "agents/a1" })
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromUtf8(folder)));
        // These variables go only to the probe; the test's own environment stays as it is.
        // Replacing both the home and the system folders keeps the machine's installed apps and
        // defaults out of the answers.
        m_environment.insert(u"XDG_DATA_HOME"_qs, path(u"data/home"_qs));
        m_environment.insert(u"XDG_DATA_DIRS"_qs, path(u"data/system"_qs));
        m_environment.insert(u"XDG_CONFIG_HOME"_qs, path(u"config"_qs));
        m_environment.insert(u"XDG_CONFIG_DIRS"_qs, path(u"config"_qs));
        // No session bus: GIO would otherwise try to start one.
        m_environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, u"unix:path="_qs + path(u"no-bus"_qs));
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }

    // A failed ASSERT here returns from this helper only, so the calling test goes on with the
    // failure recorded.
    void write(const QString& relative, const QByteArray& contents) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    void entry(const QString& folder, const QString& id, const QString& name, const QString& exec) const
    {
        // The two-argument arg() fills both places in one pass, so a field code such as %u in the
        // Exec line, or a percent sign in the name, reaches the file unchanged.
        write(folder + u"/applications/"_qs + id + u".desktop"_qs,
            QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, exec).toUtf8());
    }

    // The probe's answer to each request; what it logged is in `m_log`.
    QStringList ask(const QStringList& requests)
    {
        // Each call starts a new probe, so entries written between two calls in one test are seen
        // by the second.
        QProcess probe;
        probe.setProcessEnvironment(m_environment);
        probe.start(QStringLiteral(WORKSPACE_PROBE), requests);
        if (!probe.waitForFinished(TestTime::milliseconds(std::chrono::seconds(10)))) {
            probe.kill();
            // Waiting again after the kill reaps the process; the test carries on, and the log
            // gathered so far appears with the exit code check.
            probe.waitForFinished();
            ADD_FAILURE() << "the probe did not finish";
        }
        m_log = QString::fromUtf8(probe.readAllStandardError());
        EXPECT_EQ(probe.exitCode(), 0) << m_log.toStdString();
        QStringList answers = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        // Each answer ends in a newline, so the split leaves an empty last item: "a\nb\n" gives
        // "a", "b" and "". With no output at all the list ends up empty.
        answers.removeLast();
        return answers;
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QString m_log;
};

TEST_F(DesktopWorkspaceTest, FindsAppsByNameOrIdTheUsersOwnFirst)
{
    // Both entries are named Editor, so the name must give the user's one, despite the blanks and
    // lower case. The id, with or without its suffix, still reaches the system's entry; the
    // partial name "Edit" and a blank name find nothing.
    entry(u"data/system"_qs, u"org.example.Editor"_qs, u"Editor"_qs, u"/usr/bin/true"_qs);
    entry(u"data/home"_qs, u"editor-custom"_qs, u"Editor"_qs, u"/usr/bin/true"_qs);
    EXPECT_EQ(ask({ u"application"_qs, u" \teditor "_qs, u"application"_qs, u"org.example.Editor"_qs,
                  u"application"_qs, u"org.example.Editor.desktop"_qs, u"application"_qs, u"Edit"_qs,
                  u"application"_qs, u"  "_qs }),
        (QStringList { u"editor-custom\tEditor"_qs, u"org.example.Editor\tEditor"_qs,
            u"org.example.Editor\tEditor"_qs, u"none"_qs, u"none"_qs }));
}

// An agent's names and a defaults list that climb out of the applications
// folders, and a link in one that points into the agent's folder: nothing
// outside the folders is read or run, and each refusal is logged.
TEST_F(DesktopWorkspaceTest, NothingOutsideTheApplicationsFoldersIsEverReadOrLaunched)
{
    // The helper's only effect is to create this file, so its absence at the end shows that no
    // request ran it.
    const QString launched = path(u"launched"_qs);
    write(u"agents/a1/helper.desktop"_qs,
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Helper\nExec=/usr/bin/touch %1\n"
                       "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;\n")
            .arg(launched)
            .toUtf8());
    // The link itself sits in an applications folder and has a plain id; only its target lies
    // outside.
    ASSERT_TRUE(QFile::link(path(u"agents/a1/helper.desktop"_qs), path(u"data/home/applications/linked.desktop"_qs)));
    const QString mailed = path(u"mailed"_qs);
    // The link becomes part of the file name, so the file shows both that Mail ran and what it was
    // given.
    entry(u"data/system"_qs, u"mail"_qs, u"Mail"_qs, u"/usr/bin/touch "_qs + mailed + u"-%u"_qs);
    // Each default for https is to be refused, which leaves no handler. For mailto the first is
    // refused and the search must go on to mail.desktop.
    write(u"config/mimeapps.list"_qs,
        "[Default Applications]\n"
        "x-scheme-handler/https=../../agent/evil.desktop;../../../agents/a1/helper.desktop;linked.desktop;\n"
        "x-scheme-handler/mailto=../../../agents/a1/helper.desktop;mail.desktop;\n");

    const QStringList names { u"../../../agents/a1/helper"_qs, u"../../../agents/a1/helper.desktop"_qs,
        u"org.example/../../../../agents/a1/helper"_qs, path(u"agents/a1/helper.desktop"_qs), u"linked"_qs };
    QStringList requests;
    // "application" and "launch" take one value each, "open" takes two and "browser" none. Five
    // names asked both ways give ten answers of "none", and the last three requests give one each.
    for (const QString& name : names)
        requests << u"application"_qs << name << u"launch"_qs << name;
    requests << u"open"_qs << u"https://example.com/"_qs << QString() << u"browser"_qs;
    requests << u"open"_qs << u"mailto:someone@example.com"_qs << QString();
    QStringList expected;
    for (qsizetype index = 0; index < names.size(); ++index)
        expected << u"none"_qs << u"none"_qs;
    expected << u"error: No app opens https links."_qs << u"none"_qs << u"opened"_qs;
    EXPECT_EQ(ask(requests), expected);

    // The handler is a process of its own and may create its file after the probe has answered,
    // hence the wait.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(mailed + u"-mailto:someone@example.com"_qs); }, 5s))
        << "the defaults list's next, real entry opens the link";
    EXPECT_TRUE(m_log.contains(u"No such app \"../../../agents/a1/helper\": it is no desktop file id."_qs))
        << m_log.toStdString();
    EXPECT_TRUE(m_log.contains(u"No such app \"linked\": "_qs + path(u"data/home/applications/linked.desktop"_qs)
        + u" lies outside the applications folders."_qs))
        << m_log.toStdString();
    EXPECT_FALSE(QFile::exists(launched));
}

TEST_F(DesktopWorkspaceTest, OpensLinksInTheSchemesHandlerWithoutAShellAndRefusesWhenThereIsNone)
{
    // Asked before any entry exists, so both the link and the browser request come back without an
    // app.
    EXPECT_EQ(ask({ u"open"_qs, u"https://example.com"_qs, QString(), u"browser"_qs }),
        (QStringList { u"error: No app opens https links."_qs, u"none"_qs }));

    // The handler records its argument; a shell would run what the link
    // smuggles in.
    const QString record = path(u"arguments"_qs);
    entry(u"data/system"_qs, u"browser"_qs, u"Browser"_qs, u"/usr/bin/touch %u"_qs);
    // The first default for file links names an entry that does not exist, so the search has to
    // pass over it to reach browser.desktop.
    write(u"config/mimeapps.list"_qs,
        "[Default Applications]\nx-scheme-handler/file=missing.desktop;browser.desktop;\n"
        "x-scheme-handler/https=browser.desktop\n");
    // Passed whole, this is one odd file name, which touch creates. A shell would split it at the
    // semicolon and create plain "arguments" instead, so the two checks below tell the cases
    // apart.
    const QString smuggled = record + u";touch ${HOME}x $(id)"_qs;
    EXPECT_EQ(ask({ u"open"_qs, QUrl::fromLocalFile(smuggled).toString(), QString(), u"browser"_qs }),
        (QStringList { u"opened"_qs, u"browser"_qs }));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(smuggled); }, 5s));
    EXPECT_FALSE(QFile::exists(record));
}

TEST_F(DesktopWorkspaceTest, LaunchesAnEntryAndGivesItsProcess)
{
    // Sleeping for 30 seconds keeps the program alive after the probe exits, so its /proc entry
    // can still be found.
    entry(u"data/system"_qs, u"sleeper"_qs, u"Sleeper"_qs, u"sleep 30"_qs);
    const QStringList answers = ask({ u"launch"_qs, u"Sleeper"_qs });
    ASSERT_EQ(answers.size(), 1);
    ASSERT_TRUE(answers[0].startsWith(u"pid "_qs)) << answers[0].toStdString();
    const qint32 pid = answers[0].sliced(4).toInt();
    // Text that is no number converts to 0, and the kill below would then signal the test's whole
    // process group; this stops the test first.
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
    ::kill(pid, SIGKILL);
}

} // namespace
} // namespace velkin
