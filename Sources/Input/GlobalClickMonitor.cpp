#include "Input/GlobalClickMonitor.h"

#include "Input/DesktopInput.h"

namespace velkin {

GlobalClickMonitor::GlobalClickMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
{
}

GlobalClickMonitor::~GlobalClickMonitor()
{
    stop();
}

QCoro::AsyncGenerator<QPointF> GlobalClickMonitor::clicks()
{
    return m_clicks.stream();
}

bool GlobalClickMonitor::start()
{
    if (m_isRunning)
        return true;
    DesktopInput& input = m_dependencies.input;
    if (!input.open()) {
        m_failures.failed(input.unavailableReason());
        return false;
    }
    connect(&input, &DesktopInput::leftButtonReleased, this, [this](QPointF point) { m_clicks.send(point); });
    m_isRunning = true;
    m_failures.started();
    return true;
}

void GlobalClickMonitor::stop()
{
    if (m_isRunning) {
        disconnect(&m_dependencies.input, nullptr, this, nullptr);
        m_isRunning = false;
    }
    m_clicks.reset();
}

} // namespace velkin
