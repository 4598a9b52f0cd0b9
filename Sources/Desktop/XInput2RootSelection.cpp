#include "Desktop/XInput2RootSelection.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <xcb/xinput.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace velkin {

namespace {

// The XInput version whose raw events reach the root window during grabs.
constexpr quint16 wantedMajor = 2;
constexpr quint16 wantedMinor = 2;

// The live shares of a connection and the union last selected.
struct Shares {
    std::vector<const XInput2RootSelection*> holders;
    quint32 selected = 0;
};

std::map<xcb_connection_t*, Shares>& sharesByConnection()
{
    static std::map<xcb_connection_t*, Shares> shares;
    return shares;
}

} // namespace

XInput2RootSelection::XInput2RootSelection(std::shared_ptr<X11Connection> connection)
    : m_connection(std::move(connection))
{
    xcb_connection_t* x = m_connection->get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &xcb_input_id);
    if (!extension || !extension->present)
        throw X11Unavailable(QStringLiteral("The X server has no XInput extension, so global input cannot be watched."));
    m_extension = extension->major_opcode;

    // Announcing a version is required before any XInput 2 request; Qt has
    // usually announced one already, which the server then keeps.
    const XcbReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(x, xcb_input_xi_query_version(x, wantedMajor, wantedMinor), nullptr));
    if (!version || version->major_version < 2)
        throw X11Unavailable(QStringLiteral("The X server's XInput extension is older than version 2, so global input "
                                            "cannot be watched."));
    sharesByConnection()[x].holders.push_back(this);
}

XInput2RootSelection::~XInput2RootSelection()
{
    auto& shares = sharesByConnection();
    const auto found = shares.find(m_connection->get());
    std::erase(found->second.holders, this);
    // Without the application, Qt has closed the connection already.
    if (m_mask && m_connection->isOpen()) {
        m_mask = 0;
        selectUnion();
    }
    if (found->second.holders.empty())
        shares.erase(found);
}

void XInput2RootSelection::select(quint32 mask)
{
    if (mask == m_mask)
        return;
    const quint32 before = std::exchange(m_mask, mask);
    try {
        selectUnion();
    } catch (const X11Unavailable&) {
        m_mask = before;
        throw;
    }
}

void XInput2RootSelection::selectUnion()
{
    Shares& shares = sharesByConnection()[m_connection->get()];
    quint32 bits = 0;
    for (const XInput2RootSelection* share : shares.holders)
        bits |= share->m_mask;
    if (bits == shares.selected)
        return;
    const quint32 before = std::exchange(shares.selected, bits);
    const bool adds = bits & ~before;
    struct {
        xcb_input_event_mask_t header;
        quint32 bits;
    } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, bits };
    // The entry of all master devices: Qt's own selection for all devices on
    // the root window stays as it is.
    xcb_connection_t* x = m_connection->get();
    if (!adds) {
        // Events that come a little longer do no harm: nothing waits.
        xcb_input_xi_select_events(x, m_connection->root(), 1, &selection.header);
        xcb_flush(x);
        return;
    }
    // The reply also says that the server selects the new events from here on.
    const XcbReply<xcb_generic_error_t> error(
        xcb_request_check(x, xcb_input_xi_select_events_checked(x, m_connection->root(), 1, &selection.header)));
    if (error) {
        shares.selected = before;
        throw X11Unavailable(QStringLiteral("The X server refused to report raw input (error %1).").arg(error->error_code));
    }
}

} // namespace velkin
