#include "Computer/X11IdleTime.h"

#include "Desktop/XcbReply.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <limits>

namespace velkin {

double X11IdleTime::seconds() const
{
    xcb_connection_t* connection = m_x->get();
    const auto reply = ownReply(xcb_screensaver_query_info_reply(connection,
        xcb_screensaver_query_info(connection, m_x->root()), nullptr));
    if (!reply)
        return std::numeric_limits<double>::max();
    return reply->ms_since_user_input / 1000.0;
}

} // namespace velkin
