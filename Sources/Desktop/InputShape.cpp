/*
 * Finds where a window takes the pointer by intersecting two shapes fetched from the server.
 */
#include "Desktop/InputShape.h"

#include "Desktop/XcbReply.h"

#include <QRect>

#include <xcb/shape.h>

namespace velkin {

namespace {

// Joins the reply's rectangles into one region. A failed request gives an empty region, which
// empties the whole intersection.
QRegion regionOf(xcb_connection_t* connection, xcb_shape_get_rectangles_cookie_t request)
{
    QRegion region;
    auto reply = ownReply(xcb_shape_get_rectangles_reply(connection, request, nullptr));
    if (!reply)
        return region;
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        region += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    return region;
}

} // namespace

QRegion InputShape::of(xcb_connection_t* connection, xcb_window_t window)
{
    // Both asked before either answer is awaited: one round trip.
    const auto bounding = xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING);
    const auto input = xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_INPUT);
    const QRegion drawn = regionOf(connection, bounding);
    // A window drawn 100 by 100 with an input shape covering its left 20 columns keeps just that
    // strip.
    return drawn & regionOf(connection, input);
}

} // namespace velkin
