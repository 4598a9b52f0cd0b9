#include "Desktop/KeyboardOfferTaker.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace velkin {

namespace {

// Whether `id` is a shown window of ours that takes typing.
bool isTypingWindow(xcb_window_t id)
{
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && xcb_window_t(window->winId()) == id)
            return window->isVisible() && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)
                && window->type() != Qt::Popup && window->type() != Qt::ToolTip;
    }
    return false;
}

} // namespace

KeyboardOfferTaker::KeyboardOfferTaker()
{
    try {
        m_connection = X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return;
    }
    m_protocols = m_connection->atom("WM_PROTOCOLS");
    m_takeFocus = m_connection->atom("WM_TAKE_FOCUS");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KeyboardOfferTaker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* offer = xcbEventOf<xcb_client_message_event_t>(eventType, message, XCB_CLIENT_MESSAGE);
    if (!offer || offer->type != m_protocols || offer->format != 32 || offer->data.data32[0] != m_takeFocus
        || !isTypingWindow(offer->window))
        return false;
    // With the offer's time: should the user have turned elsewhere since,
    // the X server keeps the keyboard where they turned.
    xcb_set_input_focus(m_connection->get(), XCB_INPUT_FOCUS_PARENT, offer->window, offer->data.data32[1]);
    xcb_flush(m_connection->get());
    // Qt reads the offer's time too.
    return false;
}

} // namespace velkin
