/*
 * Gives the token store a session bus address where nothing listens and checks that a failed save
 * is logged, that the token remains usable in memory, and that no file under the scratch home
 * contains it. The environment has to be set before the store first looks for the bus.
 */
#include "Platform/KeychainSessionStore.h"

#include "TestSupport/RunAsync.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velkin::KeychainSessionStore;

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry state.
QStringList s_log;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_log.append(message);
}

} // namespace

// In a test program of its own, so that nothing else has talked to a bus.
TEST(KeychainWithoutSecretServiceTest, SavingFailsLoudlyAndKeepsTheTokenInMemoryOnly)
{
    velkin::ensureCoreApplication();
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velkin-test-bus");
    // Whatever a fallback would write, it would write under these.
    QTemporaryDir home;
    for (const char* variable : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        qputenv(variable, home.path().toUtf8());
    const QtMessageHandler previous = qInstallMessageHandler(collect);

    KeychainSessionStore store(QStringLiteral("org.velkin.test.unreachable"), QStringLiteral("default"));
    EXPECT_TRUE(velkin::runAsync(store.load())) << "an error is an answer: no token";
    EXPECT_EQ(store.token(), std::nullopt);
    store.save(QStringLiteral("secret-token-4711"));
    velkin::runAsync(store.written());
    // Put back before the checks, so that s_log holds only what was logged while the store was at
    // work.
    qInstallMessageHandler(previous);

    EXPECT_EQ(store.token(), QStringLiteral("secret-token-4711")) << "kept for this run";
    // An ASSERT, since the next lines index the first two entries.
    ASSERT_GE(s_log.size(), 2);
    EXPECT_TRUE(s_log[0].startsWith(QStringLiteral("Saving the session failed: "))) << s_log[0].toStdString();
    EXPECT_TRUE(s_log[1].startsWith(QStringLiteral("The Secret Service said: "))) << s_log[1].toStdString();

    // Without QDir::Hidden the search would pass over dot files and dot folders.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("secret-token-4711")) << "written in the clear to " << file.fileName().toStdString();
    }
}
