#include "VelkinProgramTest.h"

#include <QRect>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a GNOME Wayland session with two screens side by side:
// mutter with two virtual monitors and Xwayland.
class VelkinWaylandScreensTest : public VelkinProgramTest {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            startWaylandSession(QSize(1280, 720), 2);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }
};

// Each screen has its notch at the top centre, without a frame, and its
// overlay over the whole of it.
TEST_F(VelkinWaylandScreensTest, UnderMutterThePillIsAtTheTopCentreOfEachScreen)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Notch windows: 2"))) << velkin->log().join(u'\n').toStdString();
    const QList<QRect> expected { QRect(550, 0, 180, 32), QRect(1280 + 550, 0, 180, 32) };
    QList<QRect> notches;
    EXPECT_TRUE(waitUntil([&] { return (notches = XWindows::shownFrames(desktop(), QStringLiteral("Velkin notch"))) == expected; }, 20s))
        << ::testing::PrintToString(notches) << "\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(XWindows::shownFrames(desktop(), QStringLiteral("Velkin overlay")), (QList<QRect> { QRect(0, 0, 1280, 720), QRect(1280, 0, 1280, 720) }));
}

} // namespace
} // namespace velkin
