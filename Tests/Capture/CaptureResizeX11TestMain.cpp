#include "TestSupport/SharedMemoryLimit.h"
#include "TestSupport/X11TestProgram.h"

// The resize tests run on Xorg's dummy driver, whose screen RandR resizes
// (Xvfb's it cannot), 1920 x 1080 at first, in shared memory of their own
// whose segments hold at most 10 MiB: a screen's worth at first, and too
// little once it grows to 2560 x 1440, when the pixels come over the
// connection instead.
int main(int argc, char** argv)
{
    return velkin::X11TestProgram::run(argc, argv, [] {
        velkin::limitSharedMemory(10 * 1024 * 1024);
        return velkin::XServer::withDummyDriver({ QSize(1920, 1080), QSize(1280, 720), QSize(2560, 1440) });
    });
}
