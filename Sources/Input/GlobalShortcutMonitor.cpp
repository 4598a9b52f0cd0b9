/*
 * Listens to the desktop's key presses while the subscription runs and, when one matches the Home
 * shortcut, posts the action to the event loop instead of calling it inside the input handler.
 */
#include "Input/GlobalShortcutMonitor.h"

#include "Core/Input/ShortcutMatcher.h"
#include "Input/DesktopInput.h"

namespace velkin {

GlobalShortcutMonitor::GlobalShortcutMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_subscription(m_dependencies.input, *this,
                     { QStringLiteral("Could not start the Home shortcut monitor"), QStringLiteral("Home shortcut tap started") })
{
}

GlobalShortcutMonitor::~GlobalShortcutMonitor()
{
    stop();
}

bool GlobalShortcutMonitor::start()
{
    return m_subscription.start(
        [this](DesktopInput& input) { connect(&input, &DesktopInput::keyPressed, this, &GlobalShortcutMonitor::onKeyPressed); });
}

void GlobalShortcutMonitor::stop()
{
    m_subscription.stop();
}

void GlobalShortcutMonitor::onKeyPressed(quint16 keyCode, quint64 flags)
{
    // The queued call is bound to this object, so destroying the monitor drops a call still
    // waiting; stop() does not take it back.
    if (ShortcutMatcher::isHomeShortcut(keyCode, flags))
        QMetaObject::invokeMethod(this, [this] { m_dependencies.onTriggered(); }, Qt::QueuedConnection);
}

} // namespace velkin
