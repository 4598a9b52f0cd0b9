#include <QGuiApplication>

#include <gmock/gmock.h>

#include <unistd.h>

// The web engine needs a GUI application object; the tests run offscreen.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's sandbox refuses to run as root, which test containers
    // often are.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
