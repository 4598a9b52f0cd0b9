/*
 * Points a MountWatch at the mount table of a helper shell, sends that shell mount commands and
 * counts the reports. The shell runs in user and mount namespaces of its own, so the test needs no
 * root rights. Where such namespaces are not permitted, the mounting test is skipped.
 */
#include "Platform/MountWatch.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A shell in a mount namespace of its own, so that its mounts stay out of
// the machine's table; it runs each line it is sent.
class PrivateMounts {
public:
    PrivateMounts()
    {
        // The shell prints "ready" once it runs inside the namespaces. If unshare is refused, that
        // line never comes and m_ready stays false.
        m_shell.start(QStringLiteral("unshare"),
            { QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
                QStringLiteral("-c"), QStringLiteral("echo ready; while read line; do eval \"$line\"; echo done; done") });
        m_ready = m_shell.waitForReadyRead(10000) && m_shell.readLine() == "ready\n";
    }
    ~PrivateMounts()
    {
        // End of input ends the read loop and with it the shell; the namespace and its mounts go
        // when its last process does.
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(10000)) {
            m_shell.kill();
            m_shell.waitForFinished();
        }
    }

    bool isReady() const { return m_ready; }
    // unshare replaces itself with the shell instead of forking, so the process id is that of the
    // shell inside the namespace.
    QString table() const { return QStringLiteral("/proc/%1/mountinfo").arg(m_shell.processId()); }

    // True means that the line has been run, not that its commands succeeded: "done" is printed
    // whatever their exit status. Commands must print nothing to standard output, or their text
    // would be read in place of "done".
    bool run(const QString& line)
    {
        m_shell.write(line.toUtf8() + '\n');
        return m_shell.waitForReadyRead(10000) && m_shell.readLine() == "done\n";
    }

private:
    QProcess m_shell;
    bool m_ready = false;
};

TEST(MountWatchTest, ReportsAVolumeMountedAtANewPlaceOnly)
{
    ensureCoreApplication();
    PrivateMounts mounts;
    if (!mounts.isReady())
        GTEST_SKIP() << "no mount namespace of our own could be made";
    QTemporaryDir folder;
    // The space is deliberate: mountinfo writes it as an octal escape, and the shell commands need
    // their quotes for it.
    const QString first = folder.filePath(QStringLiteral("first volume"));
    const QString second = folder.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);

    int mounted = 0;
    MountWatch watch({ mounts.table() });
    watch.setOnMount([&] { ++mounted; });
    watch.start();
    // Starting twice must not make one mount count twice.
    watch.start();

    ASSERT_TRUE(mounts.run(QStringLiteral("mount -t tmpfs none '%1'").arg(first)));
    ASSERT_TRUE(waitUntil([&] { return mounted == 1; }, std::chrono::seconds(5)));
    // A new place, with a volume stacked on it and taken off again: one report.
    ASSERT_TRUE(mounts.run(QStringLiteral("mount -t tmpfs none '%1'; mount -t tmpfs none '%1'; umount '%1'").arg(second)));
    ASSERT_TRUE(waitUntil([&] { return mounted == 2; }, std::chrono::seconds(5)));
    // Unmounting and remounting report nothing; a place mounted again does.
    ASSERT_TRUE(mounts.run(QStringLiteral("umount '%1'; mount -o remount,size=1m '%2'").arg(second, first)));
    // There is no event to wait for when nothing should be reported, so a wrong report gets 300 ms
    // to arrive.
    QTest::qWait(300);
    EXPECT_EQ(mounted, 2);
    ASSERT_TRUE(mounts.run(QStringLiteral("mount -t tmpfs none '%1'").arg(second)));
    ASSERT_TRUE(waitUntil([&] { return mounted == 3; }, std::chrono::seconds(5)));
}

TEST(MountWatchTest, SaysWhenTheTableCannotBeRead)
{
    ensureCoreApplication();
    LogCapture log;
    MountWatch watch({ QStringLiteral("/nonexistent/mountinfo") });
    watch.setOnMount([] { ADD_FAILURE() << "nothing can be mounted"; });
    watch.start();
    // Read right after start() with no event loop in between, so the message has to be logged
    // during that call.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(u"Mounted volumes are not noticed: /nonexistent/mountinfo: "))
        << log.lines().first().toStdString();
}

} // namespace
} // namespace velkin
