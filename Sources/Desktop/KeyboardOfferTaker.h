#pragma once

#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>

#include <memory>

namespace velkin {

// Takes the keyboard for a window of this application that takes typing when
// the window manager offers it one (ICCCM's WM_TAKE_FOCUS, with the time of
// the offer), as a client that asks for such offers must. Qt ignores them:
// most window managers give the keyboard themselves as they offer it, and
// then taking it changes nothing. twm gives it only to windows with a title
// bar, and takes it back to the pointer's root whenever the pointer leaves a
// window that asks for offers: without taking the offer as the pointer comes
// back, home (which has no title bar) would stay readable but not typeable.
// Nothing happens where the application does not run on X.
class KeyboardOfferTaker final : public QAbstractNativeEventFilter {
public:
    KeyboardOfferTaker();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::shared_ptr<X11Connection> m_connection;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_takeFocus = XCB_ATOM_NONE;
};

} // namespace velkin
