#include "OnboardingDesktopTest.h"

using namespace std::chrono_literals;

namespace velkin {
namespace {

const QString cardTitle = QStringLiteral("Velkin intro");

// The intro's child program, started by each test.
class IntroWindowsDesktopTest : public OnboardingDesktopTest {
protected:
    void SetUp() override
    {
        OnboardingDesktopTest::SetUp();
        // The card goes to the screen under the pointer: the right one.
        if (!IsSkipped())
            xdotool({ QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("300") });
    }

    void start() { startHost(INTRO_DESKTOP_HOST); }

    QList<QRect> cards() const { return frames(cardTitle); }

    bool noCard() const { return XWindows::shown(desktop->server(), cardTitle).isEmpty(); }

    bool waitForCard(const QRect& frame) const
    {
        return waitUntil([&] { return cards() == QList { frame }; }, 10s);
    }

    void pressReturn()
    {
        QThread::msleep(450);
        const QStringList windows = XWindows::shown(desktop->server(), cardTitle);
        ASSERT_EQ(windows.size(), 1);
        xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first() });
        xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
    }
};

TEST_F(IntroWindowsDesktopTest, ANewUserWalksTheCardToTheEndAndASecondStartShowsNoIntro)
{
    start();
    ASSERT_TRUE(waitFor("ready")) << host->errorOutput().toStdString();
    // 440 x 326, centred across the right screen, 14 points below its middle.
    ASSERT_TRUE(waitForCard(QRect(980, 151, 440, 326))) << ::testing::PrintToString(cards());
    EXPECT_TRUE(lines.contains("scrim up"));

    pressReturn(); // signs in
    ASSERT_TRUE(waitFor("step 1")) << host->errorOutput().toStdString();
    // Grown to 464 about the same centre.
    EXPECT_TRUE(waitForCard(QRect(980, 82, 440, 464))) << ::testing::PrintToString(cards());

    click(980 + 280, 82 + 343); // "Other", right of "A friend" on the survey's last row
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
