/*
 * Runs a test program's whole life around one optional X server: start it, prepare it, point the
 * environment at it, then make the application and run the tests. The server and the reason for
 * its absence are kept in file-wide variables that tests read through server() and skipReason().
 */
#include "TestSupport/X11TestProgram.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

namespace velkin::X11TestProgram {

namespace {

XServer* s_server = nullptr;
std::string s_skipReason;

} // namespace

int run(int argc, char** argv, QSize size, const std::function<void(XServer&)>& prepare)
{
    return run(argc, argv, [size] { return std::make_unique<XServer>(size); }, prepare);
}

int run(int argc, char** argv, const std::function<std::unique_ptr<XServer>()>& start,
    const std::function<void(XServer&)>& prepare)
{
    ::testing::InitGoogleMock(&argc, argv);
    // Declared before the application, so it is destroyed after it and Qt closes its connection to
    // a live server.
    std::unique_ptr<XServer> server;
    if (!GTEST_FLAG_GET(list_tests)) {
        try {
            server = start();
            if (prepare)
                prepare(*server);
        } catch (const TestEnvironmentError& error) {
            // A server that started but could not be prepared is stopped too, so the tests see
            // none at all.
            server.reset();
            s_skipReason = error.what();
        }
    }
    if (server) {
        // Qt reads these when the application is made, so they must be set before it.
        qputenv("DISPLAY", server->display().toUtf8());
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
        s_server = server.get();
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    s_server = nullptr;
    return result;
}

XServer* server()
{
    return s_server;
}

const std::string& skipReason()
{
    return s_skipReason;
}

} // namespace velkin::X11TestProgram
