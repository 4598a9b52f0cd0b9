#include "Desktop/XInput2Listener.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

namespace velkin {

namespace {

// The XInput version whose raw events reach the root window during grabs.
constexpr quint16 wantedMajor = 2;
constexpr quint16 wantedMinor = 2;

constexpr quint32 rawEvents = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
    | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;

} // namespace

XInput2Listener::XInput2Listener(std::shared_ptr<X11Connection> connection, Handler handler)
    : m_connection(std::move(connection))
    , m_handler(std::move(handler))
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection->get(), &xcb_input_id);
    if (!extension || !extension->present)
        throw X11Unavailable(QStringLiteral("The X server has no XInput extension, so global keys and clicks cannot be watched."));
    m_extension = extension->major_opcode;

    // Announcing a version is required before any XInput 2 request; Qt has
    // usually announced one already, which the server then keeps.
    const XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        m_connection->get(), xcb_input_xi_query_version(m_connection->get(), wantedMajor, wantedMinor), nullptr));
    if (!version || version->major_version < 2)
        throw X11Unavailable(QStringLiteral("The X server's XInput extension is older than version 2, so global keys and "
                                            "clicks cannot be watched."));

    select(rawEvents);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XInput2Listener::~XInput2Listener()
{
    // Without the application, Qt has closed the connection already.
    if (m_connection->isOpen())
        select(0);
}

void XInput2Listener::select(quint32 mask)
{
    struct {
        xcb_input_event_mask_t header;
        quint32 bits;
    } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, mask };
    // Masks are kept per device entry: this one leaves Qt's own selection
    // for all devices on the root window alone.
    const XcbReply<xcb_generic_error_t> error(
        xcb_request_check(m_connection->get(), xcb_input_xi_select_events_checked(m_connection->get(),
                                                   m_connection->root(), 1, &selection.header)));
    if (error && mask)
        throw X11Unavailable(QStringLiteral("The X server refused to report raw input (error %1).").arg(error->error_code));
}

bool XInput2Listener::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != m_extension)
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
    default:
        break;
    }
    // Qt sees the event too: the listener only watches.
    return false;
}

} // namespace velkin
