#include "X11Fixture.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

namespace velkin {

namespace {

XServer* s_server = nullptr;
std::string s_skipReason;

} // namespace

XServer* x11Server()
{
    return s_server;
}

const std::string& x11SkipReason()
{
    return s_skipReason;
}

} // namespace velkin

// The X11 adapters listen on the application's own X connection, so the
// application object of this program is connected to a private X server
// that lives as long as the program.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    std::unique_ptr<velkin::XServer> server;
    // Listing the tests needs no server.
    if (!GTEST_FLAG_GET(list_tests)) {
        try {
            server = std::make_unique<velkin::XServer>();
        } catch (const velkin::TestEnvironmentError& error) {
            velkin::s_skipReason = error.what();
        }
    }
    if (server) {
        qputenv("DISPLAY", server->display().toUtf8());
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        velkin::s_server = server.get();
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
