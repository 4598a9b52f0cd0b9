#pragma once

#include <QtGlobal>

class QWindow;

namespace velkin {

// Keeps the input shape of a window of ours in force with every frame it
// draws, in a Wayland session, where the compositor hands the pointer to
// Xwayland's windows. GNOME's mutter takes an X window's shapes again only
// with the first frame after they change, and with each later frame gives
// the window the pointer over the whole of it: a click-through window that
// draws again takes every click meant for the windows below it, native ones
// never get them, and X ones get them through Xwayland but not the
// keyboard, since mutter counts the click as the click-through window's.
// At each `renew`, which the owner calls before each frame it draws, the
// window's opaque region (_NET_WM_OPAQUE_REGION) changes to another pixel
// outside the window, so that no part of it is opaque ever, and the
// change has mutter take the shapes again with the frame that follows. A
// busy mutter, with an X event and a Wayland commit both waiting, reads the
// X one first, and so may take the renewal meant for a frame with the frame
// before it (Xwayland holds a frame back until the one before is shown),
// leaving the frame itself without one: the owner renews once more after
// each frame, which reaches mutter before the frame held back does. In an
// X11 session nothing happens.
class InputShapeRenewal {
public:
    // The window outlives this object.
    explicit InputShapeRenewal(QWindow& window);

    void renew();

private:
    QWindow& m_window;
    bool m_isWayland;
    quint32 m_renewals = 0;
};

} // namespace velkin
