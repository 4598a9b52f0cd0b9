#include "TestSupport/X11TestProgram.h"

// The desktop tests start on one screen, "left", 800 x 600, carved out of an
// X screen twice as wide so that a second can be plugged in beside it.
int main(int argc, char** argv)
{
    return velkin::X11TestProgram::run(argc, argv, QSize(1600, 600), [](velkin::XServer& server) {
        server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("800/200x600/150+0+0"), QStringLiteral("screen") });
    });
}
