#include "TestSupport/SharedMemoryLimit.h"
#include "TestSupport/X11TestProgram.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// How the X server lets the capture read the screen: "shared-memory" (the
// usual), "without-shared-memory" (a server without the MIT-SHM extension)
// or "small-shared-memory" (a kernel whose shmmax is too small for one
// screen), named by --x-server=, which CTest passes to each run of the
// tests. The capture reads the same pixels over the connection then.
std::string_view takeServerKind(int& argc, char** argv)
{
    constexpr std::string_view option = "--x-server=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(option)) {
            std::memmove(argv + i, argv + i + 1, sizeof(char*) * std::size_t(argc - i));
            --argc;
            return argument.substr(option.size());
        }
    }
    return "shared-memory";
}

} // namespace

// The capture tests see the desktop as two screens side by side: "left",
// 1512 x 982 and primary, and "right", 1080 x 1920 in portrait, both carved
// out of one X screen with RandR monitors, as Qt reads them.
int main(int argc, char** argv)
{
    const std::string_view kind = takeServerKind(argc, argv);
    if (kind != "shared-memory" && kind != "without-shared-memory" && kind != "small-shared-memory") {
        std::fprintf(stderr, "unknown --x-server=%.*s\n", int(kind.size()), kind.data());
        return 2;
    }
    const QSize size(2592, 1920);
    const auto start = [kind, size] {
        if (kind == "small-shared-memory")
            velkin::limitSharedMemory(1024 * 1024);
        return std::make_unique<velkin::XServer>(size,
            kind == "without-shared-memory" ? QStringList { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") }
                                            : QStringList());
    };
    return velkin::X11TestProgram::run(argc, argv, start, [](velkin::XServer& server) {
        server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1512/0x982/0+0+0"), QStringLiteral("screen") });
        server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("1080/0x1920/0+1512+0"), QStringLiteral("none") });
    });
}
