/*
 * Shows the dimming windows and leads the hand-off signal, a raw click and the timer's tick into
 * checkForTheEnd, which alone decides when to quit. The signal and the click each set a flag
 * first; the tick lets the elapsed time count when neither comes. If the bus or the clicks cannot
 * be heard, that is logged and the other ways out still work. The constructor just notes the time,
 * so nothing appears before start().
 */
#include "TessaryScrim/ScrimHolder.h"

#include "Core/Support/Log.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/X11WindowPlacement.h"
#include "Desktop/XInput2Listener.h"
#include "Desktop/ScrimWindow.h"

#include <QDBusError>

namespace velkin {

namespace {

// The buttons that end the dimming: left and right, not the wheel.
constexpr quint32 leftButton = 1;
constexpr quint32 rightButton = 3;

} // namespace

ScrimHolder::ScrimHolder(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_started(m_dependencies.clock.now())
{
}

ScrimHolder::~ScrimHolder() = default;

void ScrimHolder::start()
{
    placeWindows();
    listenForTheHandoff();
    listenForClicks();
    m_timer.setInterval(checkInterval);
    connect(&m_timer, &QTimer::timeout, this, &ScrimHolder::checkForTheEnd);
    m_timer.start();
}

void ScrimHolder::placeWindows()
{
    for (const QRectF& frame : m_dependencies.handoff.frames)
        m_windows.push_back(std::make_unique<ScrimWindow>(frame));
    m_compositor = std::make_unique<CompositorWatch>();
    connect(m_compositor.get(), &CompositorWatch::activeChanged, this, &ScrimHolder::showWindows);
    if (!m_compositor->isActive())
        qCInfo(Log::general) << "No compositing manager runs: the screens are not dimmed";
    // activeChanged tells of later changes, so the present state is applied here by hand.
    showWindows(m_compositor->isActive());
}

void ScrimHolder::showWindows(bool composited)
{
    for (const auto& window : m_windows) {
        if (!composited) {
            window->hide();
            continue;
        }
        window->show();
        // The place is set anew after each show(), so panes that return with a compositing manager
        // are stacked again.
        if (const auto below = m_dependencies.handoff.belowWindowNumber)
            X11WindowPlacement::placeBelow(quint32(window->winId()), *below);
        else
            X11WindowPlacement::raise(quint32(window->winId()));
    }
}

// Only the application's own bus name may end the dimming: any other
// program on the bus could otherwise lift it in the middle of the set-up.
void ScrimHolder::listenForTheHandoff()
{
    const ScrimHandoffSignal signal = ScrimHandoffSignal::onSessionBus();
    // The slot is looked up by its text at run time: renaming handoffArrived without changing this
    // would still compile.
    if (!m_dependencies.bus.connect(signal.sender, signal.path, signal.interface, signal.member, this,
            SLOT(handoffArrived())))
        qCWarning(Log::general) << "The hand-off signal cannot be heard:" << m_dependencies.bus.lastError().message();
}

void ScrimHolder::handoffArrived()
{
    m_handoffReceived = true;
    // Asking now saves waiting for the next tick, up to 500 ms away.
    checkForTheEnd();
}

// The panes let clicks through, so clicks are heard as the desktop's raw
// input, wherever they land.
void ScrimHolder::listenForClicks()
{
    try {
        m_clicks = std::make_unique<XInput2Listener>(X11Connection::ofApplication(),
            [this](const XInput2Listener::RawEvent& event) {
                if (event.kind != XInput2Listener::RawEvent::Kind::ButtonPress
                    || (event.detail != leftButton && event.detail != rightButton))
                    return;
                // The flag stays set, so if shouldExit still says no, the following ticks ask
                // again with the click counted.
                m_clicked = true;
                checkForTheEnd();
            });
    } catch (const X11Unavailable& error) {
        qCWarning(Log::general) << "Clicks cannot end the dimming:" << error.message();
    }
}

void ScrimHolder::checkForTheEnd()
{
    const auto elapsed = std::chrono::milliseconds(m_started.msecsTo(m_dependencies.clock.now()));
    if (m_ended || !ScrimHandoff::shouldExit(elapsed, m_handoffReceived, m_clicked, false))
        return;
    // Events can still arrive until the loop has ended; the flag, set before quit(), keeps them
    // from calling it twice.
    m_ended = true;
    m_timer.stop();
    m_dependencies.quit();
}

} // namespace velkin
