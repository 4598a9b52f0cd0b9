#include "TestSupport/X11TestProgram.h"

// The capture tests see the desktop as two screens side by side: "left",
// 1512 x 982 and primary, and "right", 1080 x 1920 in portrait, both carved
// out of one X screen with RandR monitors, as Qt reads them.
int main(int argc, char** argv)
{
    return velkin::X11TestProgram::run(argc, argv, QSize(2592, 1920), [](velkin::XServer& server) {
        server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1512/0x982/0+0+0"), QStringLiteral("screen") });
        server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("1080/0x1920/0+1512+0"), QStringLiteral("none") });
    });
}
