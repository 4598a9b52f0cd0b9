#include "Desktop/DisplayLoss.h"

#include <QGuiApplication>
#include <QThread>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace velkin::DisplayLoss {

namespace {

std::function<void()>& lostAction()
{
    static std::function<void()> action;
    return action;
}

QtMessageHandler previousHandler = nullptr;
std::atomic_flag armed = ATOMIC_FLAG_INIT;

bool onMainThread()
{
    return qGuiApp && QThread::currentThread() == qGuiApp->thread();
}

bool connectionBroke()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
}

// Xlib's fatal error, on whichever thread met it: the display is dead from
// now on, and the main thread ends the process.
int noteFatalError(Display*)
{
    return 0;
}

void keepRunning(Display*, void*) { }

// Runs first in the exit Qt starts, registered as it was the last.
void endNow()
{
    if (onMainThread()) {
        if (const std::function<void()>& action = lostAction())
            action();
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

// Qt warns on the main thread that its connection broke just before it
// calls exit(1); from that warning on, the end is this one's.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousHandler(type, context, message);
    if (type == QtWarningMsg && onMainThread() && connectionBroke() && !armed.test_and_set())
        std::atexit(endNow);
}

} // namespace

void install(std::function<void()> onLost)
{
    lostAction() = std::move(onLost);
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        x11 && x11->display()) {
        XSetIOErrorHandler(noteFatalError);
        XSetIOErrorExitHandler(x11->display(), keepRunning, nullptr);
    }
    previousHandler = qInstallMessageHandler(handleMessage);
}

} // namespace velkin::DisplayLoss
