#include "TestSupport/RunAsync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace velkin {

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "velkin-tests";
    static char* argv[] = { name, nullptr };
    // Kept for the whole program: Qt's own globals outlive static destructors.
    new QCoreApplication(argc, argv);
}

namespace detail {

bool runEventLoop(RunAsyncState& state, std::chrono::milliseconds watchdog)
{
    if (state.finished)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(watchdog);
    state.quit = [&loop] { loop.quit(); };
    loop.exec();
    state.quit = nullptr;
    return state.finished;
}

} // namespace detail

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds watchdog)
{
    ensureCoreApplication();
    const std::chrono::milliseconds limit = TestTime::scaled(watchdog);
    const QDeadlineTimer deadline(limit);
    // Wakes the wait below now and then, so the condition and the watchdog
    // are checked even when no event arrives.
    QTimer tick;
    tick.start(std::chrono::milliseconds(5));
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "runUntil: the condition did not hold within " << limit.count() << " ms";
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace velkin
