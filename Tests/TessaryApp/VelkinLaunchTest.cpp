#include "VelkinProgramTest.h"

#include <QJsonDocument>

namespace velkin {
namespace {

// What the program says as it ends because its display went away.
const QRegularExpression displayLost(QStringLiteral("^The X11 connection broke \\(error \\d+\\)\\. Did the X11 server die\\?$"));

class VelkinLaunchTest : public VelkinNotchTest {
protected:
    // Whether a file of the program's is one whole JSON document.
    bool isWholeJson(const QString& name) const
    {
        QJsonParseError error;
        QJsonDocument::fromJson(readFile(name), &error);
        return error.error == QJsonParseError::NoError;
    }
};

// The X server going away under a running copy (the session ends, the
// display is killed) as a typed turn starts: the copy saves what it holds,
// the message still waiting for the chats' save included, says why it ends
// and exits with status 1; the files it saved are whole.
TEST_F(VelkinLaunchTest, LosingTheDisplaySavesWhatIsUnsavedAndExitsWithStatusOne)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(openTextBox(*velkin)) << velkin->log().join(u'\n').toStdString();
    server->onRequest = [this](const ReceivedRequest& request) {
        if (request.path == u"/v1/chat")
            display.reset();
    };
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Keep this line") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });

    EXPECT_EQ(velkin->waitForExit(), 1) << velkin->log().join(u'\n').toStdString();
    EXPECT_FALSE(display) << "the turn reached the server";
    EXPECT_EQ(velkin->log().filter(displayLost).size(), 1) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(isWholeJson(QStringLiteral("data/Velkin/chats.json")));
    EXPECT_TRUE(readFile(QStringLiteral("data/Velkin/chats.json")).contains("Keep this line"));
    EXPECT_TRUE(isWholeJson(QStringLiteral("config/Velkin/preferences.json")));
    EXPECT_EQ(preference(QStringLiteral("accountEmail")).toString(), QStringLiteral("ada@example.com"));
}

// A running copy slow to act on a request (held 3 s as it starts to, as a
// busy machine may hold it while home opens) has answered first: the second
// launch ends at once, and nobody asks the running copy to quit.
TEST_F(VelkinLaunchTest, ASecondLaunchLeavesACopySlowToActOnItRunning)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in card shown")));
    // The debugger's output reaches a pipe only as it ends: it says that it
    // is ready, and that it holds the copy, through files.
    const QString ready = scratch.filePath(QStringLiteral("debugger-ready"));
    const QString held = scratch.filePath(QStringLiteral("debugger-held"));
    std::unique_ptr<TestProcess> debugger;
    try {
        debugger = std::make_unique<TestProcess>(QStringLiteral("gdb"),
            QStringList { QStringLiteral("-q"), QStringLiteral("-batch"), QStringLiteral("-nx"), QStringLiteral("-p"),
                QString::number(velkin->pid()), QStringLiteral("-ex"), QStringLiteral("handle all nostop noprint pass"),
                QStringLiteral("-ex"), QStringLiteral("break velkin::AppDelegate::received"), QStringLiteral("-ex"),
                QStringLiteral("shell touch ") + ready, QStringLiteral("-ex"), QStringLiteral("continue"),
                QStringLiteral("-ex"), QStringLiteral("shell touch ") + held, QStringLiteral("-ex"),
                QStringLiteral("shell sleep 3"), QStringLiteral("-ex"), QStringLiteral("detach") },
            environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << "no debugger to hold the running copy: " << error.what();
    }
    ASSERT_TRUE(runUntil([&] { return QFile::exists(ready); }, 60s)) << debugger->errorOutput().toStdString();

    auto second = launch();
    EXPECT_EQ(second->waitForExit(), 0) << second->log().join(u'\n').toStdString();
    EXPECT_FALSE(second->log().contains(QStringLiteral("Asking an older copy to quit (pid %1)").arg(velkin->pid())));
    ASSERT_TRUE(runUntil([&] { return QFile::exists(held); }, 20s))
        << "the copy never acted on the request\n" << debugger->errorOutput().toStdString()
        << velkin->log().join(u'\n').toStdString();
    ASSERT_TRUE(runUntil([&] { return debugger->process().state() == QProcess::NotRunning; }, 20s))
        << "the debugger did not let the copy go\n" << debugger->errorOutput().toStdString();
    EXPECT_TRUE(debugger->process().readAllStandardOutput().contains("Breakpoint 1, ")) << "the copy was held";
    EXPECT_FALSE(happensWithin([&] { return velkin->hasEnded(); }, 2s)) << velkin->log().join(u'\n').toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A keyring that answers only after the program has started, and after the
// program's wait for it has run out: a user who signed in stays signed in,
// the keyring is asked again, and the stored session is checked with the
// server once it answers; the sign-in card never shows.
TEST_F(VelkinLaunchTest, ASignedInUserStaysSignedInThroughAKeyringSlowToAnswer)
{
    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    {
        auto velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    signalProcess(keyring->pid(), SIGSTOP);
    auto velkin = launch();
    const bool waitRanOut
        = velkin->waitForLine(QRegularExpression(QStringLiteral("^The keyring did not answer within 10 s.*")), 40s);
    signalProcess(keyring->pid(), SIGCONT);
    ASSERT_TRUE(waitRanOut);
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Session confirmed"), 40s));
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Sign-in card shown")));
    EXPECT_EQ(preference(QStringLiteral("accountEmail")).toString(), QStringLiteral("ada@example.com"));
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
