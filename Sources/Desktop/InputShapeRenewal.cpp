#include "Desktop/InputShapeRenewal.h"

#include "Desktop/DisplaySession.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"

#include <QWindow>

#include <array>
#include <cstdlib>

namespace velkin {

namespace {

// The pixels further left start again from the corner.
constexpr quint32 maximumRenewals = 1U << 30;

} // namespace

InputShapeRenewal::InputShapeRenewal(QWindow& window)
    : m_window(window)
    , m_isWayland(DisplaySession::current().isWayland)
{
}

void InputShapeRenewal::renew()
{
    if (!m_isWayland || !m_window.handle())
        return;
    std::shared_ptr<X11Connection> x;
    try {
        x = X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return;
    }
    // A pixel above the window's top edge, left of its corner, one further
    // left with each renewal: mutter reads the property when it comes to
    // the change, and takes a value it had before, as two renewals between
    // its reads would leave a pair of pixels, for no change. x and y are
    // CARDINALs, which compositors read as signed.
    m_renewals = (m_renewals + 1) % maximumRenewals;
    const std::array<quint32, 4> pixel { quint32(-1 - qint32(m_renewals)), quint32(-1), 1, 1 };
    xcb_change_property(x->get(), XCB_PROP_MODE_REPLACE, xcb_window_t(m_window.winId()),
        x->atom("_NET_WM_OPAQUE_REGION"), XCB_ATOM_CARDINAL, 32, quint32(pixel.size()), pixel.data());
    // A round trip: once it is answered the server has sent the change on
    // to the compositor, ahead of the frame drawn next, which mutter then
    // takes after it (it reads X's events before its Wayland clients').
    free(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
}

} // namespace velkin
