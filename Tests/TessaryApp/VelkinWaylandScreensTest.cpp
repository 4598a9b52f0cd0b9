#include "VelkinProgramTest.h"

#include "TestSupport/MutterRemoteDesktop.h"

#include <QRect>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a GNOME Wayland session with two screens side by side:
// mutter with two virtual monitors and Xwayland.
class VelkinWaylandScreensTest : public VelkinWaylandDesktopTest {
protected:
    VelkinWaylandScreensTest() { screens = 2; }
};

// Each screen has its notch at the top centre, without a frame, and its
// overlay over the whole of it.
TEST_F(VelkinWaylandScreensTest, UnderMutterThePillIsAtTheTopCentreOfEachScreen)
{
    auto velkin = launch();
    expectNotchAtTopCentreOfEachScreen(*velkin, screens);
}

// Home opened with the pointer on the second screen opens there, on the
// screen it names in the log, and the first screen keeps its pill.
TEST_F(VelkinWaylandScreensTest, UnderMutterHomeOpensOnTheScreenOfThePointer)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    std::optional<MutterRemoteDesktop> user;
    try {
        user.emplace(bus->address());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    user->move(QPoint(1280 + 640, 400));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const QRect second(1280, 0, 1280, 720);
    QList<QRect> frames;
    EXPECT_TRUE(waitUntil([&] {
        frames = XWindows::shownFrames(desktop(), QStringLiteral("Velkin notch"));
        return frames.size() == 2 && frames[0] == QRect(550, 0, 180, 32) && second.contains(frames[1])
            && frames[1].width() > 180;
    }, 10s)) << ::testing::PrintToString(frames) << "\n" << velkin->log().join(u'\n').toStdString();
}

} // namespace
} // namespace velkin
