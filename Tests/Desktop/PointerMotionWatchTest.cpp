#include "Desktop/PointerMotionWatch.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/X11TestProgram.h"

#include <QRect>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A window of another program that follows the pointer's motion itself, as
// the windows of every toolkit do: the server hands it the motion events
// over it, which then go no further up to the root window.
class MotionFollowingWindow {
public:
    MotionFollowingWindow(const QString& display, QRect geometry)
        : m_connection(xcb_connect(display.toUtf8().constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const quint32 values[] = { 0x808080, 1, XCB_EVENT_MASK_POINTER_MOTION };
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, qint16(geometry.x()),
            qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_connection, window);
        // A round trip: the window is on screen once the server answers.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~MotionFollowingWindow() { xcb_disconnect(m_connection); }
    MotionFollowingWindow(const MotionFollowingWindow&) = delete;
    MotionFollowingWindow& operator=(const MotionFollowingWindow&) = delete;

private:
    xcb_connection_t* m_connection;
};

// The pointer moved as a mouse moves it (XTest's relative motion) over
// another program's window, whose motion events the server gives that
// program alone, is heard through the raw motion; one warped over the bare
// desktop (no raw motion) through the motion event at the root window.
TEST(PointerMotionWatchTest, MotionOverAnotherProgramsWindowAndAWarpOverTheDesktopAreHeard)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    XServer& server = *X11TestProgram::server();
    const auto watch = PointerMotionWatch::ofApplication();
    ASSERT_TRUE(watch);
    const MotionFollowingWindow other(server.display(), QRect(300, 200, 300, 200));
    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("400"), QStringLiteral("300") });

    bool heardOverTheOther = false;
    ASSERT_TRUE(watch->callOnMotion([&heardOverTheOther] { heardOverTheOther = true; }));
    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove_relative"), QStringLiteral("--sync"), QStringLiteral("20"), QStringLiteral("10") });
    EXPECT_TRUE(runUntil([&] { return heardOverTheOther; }, 5s)) << "the motion over the other program's window went unheard";

    bool heardOverTheDesktop = false;
    ASSERT_TRUE(watch->callOnMotion([&heardOverTheDesktop] { heardOverTheDesktop = true; }));
    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("100"), QStringLiteral("100") });
    EXPECT_TRUE(runUntil([&] { return heardOverTheDesktop; }, 5s)) << "the warp over the desktop went unheard";
}

} // namespace
} // namespace velkin
