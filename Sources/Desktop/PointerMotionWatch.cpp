/*
 * Turns the next motion event on the application's X connection into a single call of a stored
 * function. callOnMotion selects the events and then stores the function; the event filter takes
 * it out again, drops the selection and calls it. Motion after that goes unheard until
 * callOnMotion is used again.
 */
#include "Desktop/PointerMotionWatch.h"

#include "Core/Support/Log.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbEvent.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

#include <utility>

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

std::unique_ptr<PointerMotionWatch> PointerMotionWatch::ofApplication()
{
    try {
        return std::make_unique<PointerMotionWatch>(X11Connection::ofApplication());
    } catch (const X11Unavailable& error) {
        static bool logged = false;
        // The exchange returns the old value: false at the first failure, which logs, and true
        // from then on, which stays silent.
        if (!std::exchange(logged, true))
            qCInfo(Log::general).noquote()
                << QStringLiteral("The pointer's motion goes unreported; the pointer is looked for on timers: %1")
                       .arg(error.message());
        return nullptr;
    }
}

bool PointerMotionWatch::callOnMotion(std::function<void()> moved)
{
    try {
        // Selected before `moved` is stored, so that a refusal leaves m_moved as it was.
        m_selection.select(motionEvents);
    } catch (const X11Unavailable& error) {
        qCWarning(Log::general).noquote() << error.message();
        return false;
    }
    m_moved = std::move(moved);
    return true;
}

void PointerMotionWatch::cancel()
{
    m_moved = nullptr;
    m_selection.select(0);
}

bool PointerMotionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const std::optional<quint8> kind = xcbEventKind(eventType, message);
    // Motion already queued when the selection was dropped still arrives here, and finds no call
    // to make.
    if (!m_moved || !kind)
        return false;
    bool isMotion = false;
    switch (*kind) {
    case XCB_MOTION_NOTIFY:
        isMotion = true;
        break;
    case XCB_GE_GENERIC: {
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        // Extensions share the generic event code and number their own types, so the type tells
        // motion only together with the extension.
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
