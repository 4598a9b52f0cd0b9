// Linked into every test program: a test that crashes prints the stacks of
// all its threads (through gdb, when the machine has it) before it dies.
// Under ctest a crash otherwise shows as "SegFault" alone, and the lines
// GoogleTest had buffered for the test that crashed are lost with it.

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int reported[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };

void report(int number)
{
    std::fflush(stdout);
    char pid[16];
    std::snprintf(pid, sizeof pid, "%d", int(getpid()));
    dprintf(STDERR_FILENO, "\n*** The test program got signal %d; the stacks of its threads:\n", number);
    if (const pid_t debugger = fork(); debugger == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("gdb", "gdb", "-batch", "-nx", "-p", pid, "-ex", "thread apply all bt 40", static_cast<char*>(nullptr));
        _exit(127);
    } else if (debugger > 0) {
        waitpid(debugger, nullptr, 0);
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

const bool installed = [] {
    // Every line reaches ctest's log as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The debugger is this program's child, which a hardened kernel lets
    // attach only when asked to.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    for (const int number : reported)
        std::signal(number, report);
    return true;
}();

} // namespace
