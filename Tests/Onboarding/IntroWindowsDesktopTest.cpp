#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

const QString cardTitle = QStringLiteral("Velkin intro");

// The intro's child program on a private desktop of two screens 800 x 600
// side by side, driven with xdotool as a user would.
class IntroWindowsDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<TwoScreenDesktop>();
            // The card goes to the screen under the pointer: the right one.
            xdotool({ QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("300") });
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void start()
    {
        host = std::make_unique<TestProcess>(QStringLiteral(INTRO_DESKTOP_HOST),
            QStringList { folder.filePath(QStringLiteral("preferences.json")) }, desktop->childEnvironment());
    }

    QByteArray xdotool(const QStringList& arguments) { return desktop->server().run(QStringLiteral("xdotool"), arguments); }

    // Reads the host's lines until `line` comes; false when it does not.
    bool waitFor(const QByteArray& line)
    {
        for (QByteArray read = host->readLine(10s); !read.isEmpty(); read = host->readLine(10s)) {
            lines.append(read);
            if (read == line)
                return true;
        }
        return false;
    }

    QList<QRect> cards() const
    {
        try {
            return XWindows::shownFrames(desktop->server(), cardTitle);
        } catch (const TestEnvironmentError&) {
            return {}; // a window that went between the search and the look
        }
    }

    bool noCard() const { return XWindows::shown(desktop->server(), cardTitle).isEmpty(); }

    bool waitForCard(const QRect& frame) const
    {
        return waitUntil([&] { return cards() == QList { frame }; }, 10s);
    }

    // After the guard that drops clicks right after a step change.
    void click(int x, int y)
    {
        QThread::msleep(450);
        xdotool({ QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
            QStringLiteral("1") });
    }

    void pressReturn()
    {
        QThread::msleep(450);
        const QStringList windows = XWindows::shown(desktop->server(), cardTitle);
        ASSERT_EQ(windows.size(), 1);
        xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first() });
        xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
    }

    std::unique_ptr<TwoScreenDesktop> desktop;
    QTemporaryDir folder;
    std::unique_ptr<TestProcess> host;
    QList<QByteArray> lines;
};

TEST_F(IntroWindowsDesktopTest, ANewUserWalksTheCardToTheEndAndASecondStartShowsNoIntro)
{
    start();
    ASSERT_TRUE(waitFor("ready")) << host->errorOutput().toStdString();
    // 440 x 326, centred across the right screen, 14 points below its middle.
    ASSERT_TRUE(waitForCard(QRect(980, 151, 440, 326))) << testing::PrintToString(cards());
    EXPECT_TRUE(lines.contains("scrim up"));

    pressReturn(); // signs in
    ASSERT_TRUE(waitFor("step 1")) << host->errorOutput().toStdString();
    // Grown to 464 about the same centre.
    EXPECT_TRUE(waitForCard(QRect(980, 82, 440, 464))) << testing::PrintToString(cards());

    click(980 + 220, 82 + 343); // "Other", alone on the survey's last row
    ASSERT_TRUE(waitFor("attribution other"));
    ASSERT_TRUE(waitFor("step 2"));

    click(980 + 321, 82 + 236); // the Puff Pals tile
    pressReturn(); // Continue
    ASSERT_TRUE(waitFor("step 3"));

    click(980 + 248, 82 + 256); // the yellow dot
    ASSERT_TRUE(waitFor("step 4"));
    ASSERT_TRUE(waitFor("step 5"));

    pressReturn(); // "Give me a home"
    ASSERT_TRUE(waitFor("step 6"));
    ASSERT_TRUE(waitFor("finished #D39F17"));
    EXPECT_TRUE(waitUntil([&] { return noCard(); }, 10s));

    host.reset();
    start();
    ASSERT_TRUE(waitFor("no intro"));
    QThread::msleep(500);
    EXPECT_TRUE(noCard());
}

} // namespace
} // namespace velkin
