#include "Desktop/ActiveWindowWatch.h"

#include "Desktop/XcbEvent.h"

#include <QCoreApplication>

#include <algorithm>

namespace velkin {

ActiveWindowWatch::ActiveWindowWatch(QObject* parent)
    : QObject(parent)
    , m_connection(X11Connection::ofApplication())
    , m_active(m_connection->atom("_NET_ACTIVE_WINDOW"))
    , m_supported(m_connection->atom("_NET_SUPPORTED"))
    , m_rootEvents(m_connection, XCB_EVENT_MASK_PROPERTY_CHANGE)
{
    // Read after the selection, so that no change between the two is lost.
    m_isAnnounced = readAnnounced();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch() = default;

bool ActiveWindowWatch::readAnnounced() const
{
    // Window managers list a hundred hints or more.
    constexpr quint32 longestList = 4096;
    const std::vector<quint32> supported
        = m_connection->cardinals(m_connection->root(), m_supported, XCB_ATOM_ATOM, longestList);
    return m_active != XCB_ATOM_NONE && std::ranges::find(supported, m_active) != supported.end();
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* property = xcbEventOf<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    if (!property || property->window != m_connection->root())
        return false;
    if (property->atom == m_active && m_isAnnounced) {
        Q_EMIT activeWindowChanged();
    } else if (property->atom == m_supported) {
        const bool announced = readAnnounced();
        if (announced != m_isAnnounced) {
            m_isAnnounced = announced;
            Q_EMIT isAnnouncedChanged();
        }
    }
    // Qt sees the event too: the watch only listens.
    return false;
}

} // namespace velkin
