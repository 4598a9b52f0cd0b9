#include "Audio/MediaBackend.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/QuickApplication.h"


#include <gtest/gtest.h>


// The composition root in this process: the media back end is chosen before
// any multimedia object, and the desktop is the offscreen platform with no
// session bus, so that nothing reaches the machine's own desktop.
int main(int argc, char** argv)
{
    velkin::MediaBackend::select();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    velkin::ensureQuickApplication();
    return RUN_ALL_TESTS();
}
