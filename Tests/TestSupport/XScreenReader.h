#pragma once

#include "TestSupport/XServer.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

struct xcb_connection_t;

namespace velkin {

// What a test's X server shows, read over a connection of the test's own:
// the screen's pixels as they are on screen, and the bounding shape of a
// window. Throws TestEnvironmentError when the server does not answer.
class XScreenReader {
public:
    explicit XScreenReader(const XServer& server);
    ~XScreenReader();
    XScreenReader(const XScreenReader&) = delete;
    XScreenReader& operator=(const XScreenReader&) = delete;

    // The colour on screen at a point of the root window, as 0xRRGGBB.
    quint32 pixel(QPoint point) const;
    // The screen's pixels in an area, row by row, four bytes each, blue first
    // (QImage::Format_RGB32 on this machine).
    QByteArray pixels(const QRect& area) const;
    // The extents of the window's bounding shape; nothing when it is not
    // shaped (the whole window shows).
    std::optional<QRect> boundingShape(quint32 window) const;

    enum class Shape { Bounding, Input };
    // The rectangles of a window's shape of that kind, in the window; the
    // whole window for one it never shaped, nothing when it is gone.
    QList<QRect> shape(quint32 window, Shape kind) const;

    // What a window draws against where it takes the pointer, in the X
    // server's pixels: how many of its own pixels it draws at least half
    // opaque (all of a window without alpha; fainter ones are shadows and
    // glows, which take no pointer), how many of those lie outside its input
    // shape, and the input shape's extents in the window.
    struct InputCover {
        int drawn = 0;
        int uncovered = 0;
        QRect inputExtents;
    };
    // Reads the window's own pixels, which a compositing manager keeps for
    // it; nothing when the window is gone or its pixels cannot be read.
    std::optional<InputCover> inputCover(quint32 window) const;
    // Whether some client owns the selection ("_NET_WM_CM_S0" for a
    // compositing manager, "_NET_SYSTEM_TRAY_S0" for a system tray).
    bool isOwned(const QByteArray& selection) const;
    // The window that owns the selection; 0 for none.
    quint32 selectionOwner(const QByteArray& selection) const;
    // Whether the window lies above the other in the X server's stacking
    // order, each as its top-level window (the window manager's frame
    // around it, when it has one): what the screen shows, whatever a window
    // manager's lists say. False when either is gone.
    bool isStackedAbove(quint32 window, quint32 other) const;

private:
    quint32 topLevel(quint32 window) const;

    xcb_connection_t* m_connection;
    quint32 m_root;
};

} // namespace velkin
