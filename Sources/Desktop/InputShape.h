#pragma once

#include <QRegion>

#include <xcb/xcb.h>

namespace velkin {

// Where an X window takes the pointer, as the server decides it: the part
// of its bounding shape that its input shape holds (the Shape extension's;
// each is the whole window and its border where none is set), in the
// window's own coordinates. A click-through window's is empty, and so is
// that of a window the server no longer knows.
struct InputShape {
    static QRegion of(xcb_connection_t* connection, xcb_window_t window);
};

} // namespace velkin
