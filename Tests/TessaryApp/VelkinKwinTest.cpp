#include "VelkinProgramTest.h"

#include "TestSupport/KwinFakeInput.h"

#include <QRect>


namespace velkin {
namespace {

using namespace std::chrono_literals;

// What the program logs each time the desktop's portal tells it the
// shortcuts it bound, and the keys each has.
const QString portalBinds = QStringLiteral("The desktop's portal binds Velkin's shortcuts");

// The program in a KDE Plasma Wayland session: KWin with Xwayland and
// `screens` outputs of 1280 x 720 side by side, and KDE's desktop portal,
// whose global shortcuts KWin serves. The user's keys and clicks go through
// KWin, as a keyboard's and a mouse's do, and the user gives Velkin's
// shortcuts their keys in the desktop's shortcut settings.
class VelkinKwinTest : public VelkinVoiceTest {
protected:
    void SetUp() override
    {
        VelkinVoiceTest::SetUp();
        if (IsSkipped())
            return;
        try {
            startKwinSession(QSize(1280, 720), screens);
            // As on the X server: xdotool's right Alt without the left.
            desktop().run(QStringLiteral("xmodmap"), { QStringLiteral("-e"), QStringLiteral("remove mod1 = Alt_L") });
            user = std::make_unique<KwinFakeInput>(kwin->waylandDisplay());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // Launches the program, signs in, and gives the desktop's shortcuts
    // `keys` (action -> "Ctrl+Alt+T") once the portal bound them, as the
    // user does in the desktop's settings; the run, once the program has
    // heard of the keys.
    std::unique_ptr<Velkin> launchWithDesktopKeys(const QMap<QString, QString>& keys)
    {
        auto velkin = launch();
        signIn(*velkin);
        EXPECT_TRUE(velkin->waitForLine(portalBinds));
        for (auto key = keys.begin(); key != keys.end(); ++key)
            kwin->setShortcut(QStringLiteral("Velkin"), key.key(), key.value());
        EXPECT_TRUE(runUntil([&] { return velkin->log().count(portalBinds) > keys.size(); }, 20s))
            << velkin->log().join(u'\n').toStdString();
        return velkin;
    }

    // A native Wayland terminal, which has the keyboard once it has shown;
    // it writes the first line typed into it to the scratch file "typed".
    // Weston's: foot 1.13 dies of a division by zero on KWin's virtual
    // outputs.
    std::unique_ptr<TestProcess> startNativeTerminal()
    {
        const QString typed = scratch.filePath(QStringLiteral("typed"));
        writeFile(QStringLiteral("bin/read-a-line"),
            "#!/bin/sh\ntouch '" + QFile::encodeName(typed) + ".ready'\nread line\nprintf %s \"$line\" > '"
                + QFile::encodeName(typed) + "'\nexec sleep infinity\n");
        QFile::setPermissions(scratch.filePath(QStringLiteral("bin/read-a-line")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto terminal = std::make_unique<TestProcess>(QStringLiteral("weston-terminal"),
            QStringList { QStringLiteral("--maximized"), QStringLiteral("--shell=") + scratch.filePath(QStringLiteral("bin/read-a-line")) },
            environment);
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(typed + QStringLiteral(".ready")); }, 20s))
            << "the terminal did not start: " << terminal->errorOutput().toStdString();
        return terminal;
    }

    // Types `question` into home through KWin and presses Return, again
    // until a chat reaches the server (letters typed before home's field has
    // the keyboard are lost); the chat, or none.
    std::optional<ReceivedRequest> askThroughKwin(const QString& question)
    {
        const qsizetype before = chatRequests().size();
        std::optional<ReceivedRequest> asked;
        runUntil([&] {
            user->press({ KEY_LEFTCTRL, KEY_A });
            user->release({ KEY_LEFTCTRL, KEY_A });
            user->press({ KEY_BACKSPACE });
            user->release({ KEY_BACKSPACE });
            user->type(question, true);
            return waitUntil([&] {
                const QList<ReceivedRequest> chats = chatRequests();
                if (chats.size() > before)
                    asked = chats.last();
                return asked.has_value();
            }, 5s);
        }, 40s);
        return asked;
    }

    int screens = 1;
    std::unique_ptr<KwinFakeInput> user;
};

// The talk shortcut held while a native Wayland window has the keyboard: the
// desktop hands it to Velkin through its portal, which listens while it is
// held and sends what it heard; the terminal keeps the keyboard and gets
// none of the shortcut's keys.
TEST_F(VelkinKwinTest, PushToTalkWithANativeWindowFocusedReachesVelkinThroughThePortalAndATurnIsHeard)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launchWithDesktopKeys({ { QStringLiteral("pushToTalk"), QStringLiteral("Ctrl+Alt+T") } });
    const auto terminal = startNativeTerminal();

    speechToText->finalTranscript = QStringLiteral("What is the weather?");
    const QList<quint32> talkKeys { KEY_LEFTCTRL, KEY_LEFTALT, KEY_T };
    const std::size_t before = speechToText->connections().size();
    user->press(talkKeys);
    EXPECT_TRUE(waitUntil([&] { return speechToText->connections().size() > before; }, 20s))
        << "the talk shortcut opened no speech-to-text session\n" << velkin->log().join(u'\n').toStdString();
    {
        const auto speaking = say(QStringLiteral("What is the weather?"));
        runUntil([&] { return speaking->process().state() == QProcess::NotRunning; }, 20s);
    }
    user->release(talkKeys);
    ASSERT_TRUE(runUntil([&] { return !chatRequests().isEmpty(); }, 30s)) << velkin->log().join(u'\n').toStdString();
    // The keys the user gave are kept in Velkin's settings too, for its page.
    EXPECT_EQ(preference(QStringLiteral("desktopShortcut.pushToTalk")).toString(), QStringLiteral("Ctrl+Alt+T"));
    EXPECT_TRUE(chatRequests().last().body.contains("What is the weather?"));

    user->type(QStringLiteral("native"), true);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(scratch.filePath(QStringLiteral("typed"))); }, 10s))
        << "the terminal lost the keyboard";
    EXPECT_EQ(readFile(QStringLiteral("typed")), "native");
}

// Home opened by its desktop shortcut over a native window takes the
// keyboard; a click inside it leaves it open, and the question typed next
// is home's.
TEST_F(VelkinKwinTest, HomeOpenedByItsDesktopShortcutTakesTypedTextAndAClickInsideKeepsItOpen)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launchWithDesktopKeys({ { QStringLiteral("openHome"), QStringLiteral("Ctrl+Alt+H") } });
    const auto terminal = startNativeTerminal();

    const QList<quint32> homeKeys { KEY_LEFTCTRL, KEY_LEFTALT, KEY_H };
    user->press(homeKeys);
    user->release(homeKeys);
    QString home;
    ASSERT_TRUE(runUntil([&] {
        const QString focused = XWindows::focused(desktop());
        home = XWindows::shown(desktop(), QStringLiteral("Velkin notch")).contains(focused) ? focused : QString();
        return !velkin->log().filter(homeOpened).isEmpty() && !home.isEmpty();
    }, 20s)) << "home did not open with the keyboard; it is on " << XWindows::focused(desktop()).toStdString() << "\n"
             << velkin->log().join(u'\n').toStdString();

    const QRect frame = XWindows::frame(desktop(), home);
    user->click(QPoint(frame.center().x(), frame.top() + frame.height() * 3 / 4));
    EXPECT_FALSE(happensWithin([&] { return velkin->log().contains(QStringLiteral("Home closed")); }, 2s))
        << "a click inside home closed it";

    const std::optional<ReceivedRequest> chat = askThroughKwin(QStringLiteral("Where am I"));
    ASSERT_TRUE(chat) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(chat->body.contains("Where am I"));
}

// The program under KWin with two outputs side by side.
class VelkinKwinScreensTest : public VelkinKwinTest {
protected:
    VelkinKwinScreensTest() { screens = 2; }
};

// Each output has its notch at the top centre, without a frame, and its
// overlay over the whole of it.
TEST_F(VelkinKwinScreensTest, ThePillIsAtTheTopCentreOfEachOutput)
{
    auto velkin = launch();
    expectNotchAtTopCentreOfEachScreen(*velkin, screens);
}

} // namespace
} // namespace velkin
