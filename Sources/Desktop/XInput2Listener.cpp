#include "Desktop/XInput2Listener.h"

#include "Desktop/XcbEvent.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

namespace velkin {

namespace {

constexpr quint32 rawEvents = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
    | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;

} // namespace

XInput2Listener::XInput2Listener(std::shared_ptr<X11Connection> connection, Handler handler)
    : m_selection(std::move(connection))
    , m_handler(std::move(handler))
{
    m_selection.select(rawEvents);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XInput2Listener::~XInput2Listener() = default;

bool XInput2Listener::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Qt reads the pointer through XInput 2 where the server has 2.2, and
    // through the core events otherwise.
    if (const auto* press = xcbEventOf<xcb_button_press_event_t>(eventType, message, XCB_BUTTON_PRESS)) {
        m_handler({ RawEvent::Kind::OwnWindowButtonPress, press->detail });
        return false;
    }
    const auto* generic = xcbEventOf<xcb_ge_generic_event_t>(eventType, message, XCB_GE_GENERIC);
    if (!generic || generic->extension != m_selection.extension())
        return false;
    // Raw key and button events share one layout.
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(message);
    switch (generic->event_type) {
    case XCB_INPUT_RAW_KEY_PRESS:
        m_handler({ RawEvent::Kind::KeyPress, raw->detail });
        break;
    case XCB_INPUT_RAW_KEY_RELEASE:
        m_handler({ RawEvent::Kind::KeyRelease, raw->detail });
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        m_handler({ RawEvent::Kind::ButtonPress, raw->detail });
        break;
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        m_handler({ RawEvent::Kind::ButtonRelease, raw->detail });
        break;
    case XCB_INPUT_BUTTON_PRESS:
        // Only Qt selects button presses, on the application's own windows.
        m_handler({ RawEvent::Kind::OwnWindowButtonPress,
            static_cast<const xcb_input_button_press_event_t*>(message)->detail });
        break;
    default:
        break;
    }
    // Qt sees the event too: the listener only watches.
    return false;
}

} // namespace velkin
