/*
 * Passes the points of left-button releases from the input to the stream that clicks() hands out,
 * for as long as the subscription listens.
 */
#include "Input/GlobalClickMonitor.h"

#include "Input/DesktopInput.h"

namespace velkin {

GlobalClickMonitor::GlobalClickMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_subscription(dependencies.input, *this, { QStringLiteral("Could not install global click monitor") })
{
}

GlobalClickMonitor::~GlobalClickMonitor()
{
    // Ends the stream too, so that a consumer still waiting for clicks finishes its loop.
    stop();
}

QCoro::AsyncGenerator<QPointF> GlobalClickMonitor::clicks()
{
    return m_clicks.stream();
}

bool GlobalClickMonitor::start()
{
    return m_subscription.start([this](DesktopInput& input) {
        connect(&input, &DesktopInput::leftButtonReleased, this, [this](QPointF point) { m_clicks.send(point); });
    });
}

void GlobalClickMonitor::stop()
{
    m_subscription.stop();
    m_clicks.reset();
}

} // namespace velkin
