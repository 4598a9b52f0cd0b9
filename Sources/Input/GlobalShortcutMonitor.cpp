#include "Input/GlobalShortcutMonitor.h"

#include "Core/Input/ShortcutMatcher.h"
#include "Core/Support/Log.h"
#include "Input/DesktopInput.h"

namespace velkin {

GlobalShortcutMonitor::GlobalShortcutMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

GlobalShortcutMonitor::~GlobalShortcutMonitor()
{
    stop();
}

bool GlobalShortcutMonitor::start()
{
    if (m_isRunning)
        return true;
    DesktopInput& input = m_dependencies.input;
    if (!input.open()) {
        m_failures.failed(input.unavailableReason());
        return false;
    }
    connect(&input, &DesktopInput::keyPressed, this, &GlobalShortcutMonitor::onKeyPressed);
    m_isRunning = true;
    m_failures.started();
    qCInfo(Log::input()) << "Home shortcut tap started";
    return true;
}

void GlobalShortcutMonitor::stop()
{
    if (!m_isRunning)
        return;
    disconnect(&m_dependencies.input, nullptr, this, nullptr);
    m_isRunning = false;
}

void GlobalShortcutMonitor::onKeyPressed(quint16 keyCode, quint64 flags)
{
    if (ShortcutMatcher::isHomeShortcut(keyCode, flags))
        QMetaObject::invokeMethod(this, [this] { m_dependencies.onTriggered(); }, Qt::QueuedConnection);
}

} // namespace velkin
