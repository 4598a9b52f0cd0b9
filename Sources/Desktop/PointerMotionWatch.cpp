#include "Desktop/PointerMotionWatch.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

namespace velkin {

namespace {

constexpr quint32 motionEvents = XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_MOTION;

} // namespace

PointerMotionWatch::PointerMotionWatch(std::shared_ptr<X11Connection> connection)
    : m_selection(std::move(connection))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PointerMotionWatch::~PointerMotionWatch() = default;

void PointerMotionWatch::callOnMotion(std::function<void()> moved)
{
    m_selection.select(motionEvents);
    m_moved = std::move(moved);
}

void PointerMotionWatch::cancel()
{
    m_moved = nullptr;
    m_selection.select(0);
}

bool PointerMotionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_moved || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool isMotion = false;
    switch (event->response_type & 0x7f) {
    case XCB_MOTION_NOTIFY:
        isMotion = true;
        break;
    case XCB_GE_GENERIC: {
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        isMotion = generic->extension == m_selection.extension()
            && (generic->event_type == XCB_INPUT_RAW_MOTION || generic->event_type == XCB_INPUT_MOTION);
        break;
    }
    default:
        break;
    }
    if (isMotion) {
        // Unselected before the call, which may ask again at once.
        const std::function<void()> moved = std::exchange(m_moved, nullptr);
        m_selection.select(0);
        moved();
    }
    // Qt sees the event too: the watch only listens.
    return false;
}

} // namespace velkin
