#pragma once

#include "Desktop/X11Connection.h"
#include "Desktop/XInput2RootSelection.h"

#include <QAbstractNativeEventFilter>

#include <functional>
#include <memory>

namespace velkin {

// Raw key and button events of the whole desktop, through XInput 2 on the
// root window of the application's connection, read as they pass Qt's
// native event filter on the main thread. Raw events are copies sent to
// listeners, so nothing is swallowed or changed, and they arrive even while
// another client grabs the keyboard. They carry no modifier state and no
// pointer position. Beside them it tells of each button press that reached
// one of the application's own windows (which Qt selects there), after the
// raw press of the same click: where X's stacking is not what the screen
// shows (Xwayland, whose compositor decides which window a click reaches),
// only the press itself says whose the click is.
class XInput2Listener final : public QAbstractNativeEventFilter {
public:
    struct RawEvent {
        enum class Kind { KeyPress, KeyRelease, ButtonPress, ButtonRelease, OwnWindowButtonPress };
        Kind kind;
        // The X key code, or the button number.
        quint32 detail;
    };
    using Handler = std::function<void(const RawEvent&)>;

    // Selects the raw events of every master device on the application's
    // connection; throws X11Unavailable when the server has no XInput 2 or
    // refuses.
    XInput2Listener(std::shared_ptr<X11Connection> connection, Handler handler);
    ~XInput2Listener() override;
    XInput2Listener(const XInput2Listener&) = delete;
    XInput2Listener& operator=(const XInput2Listener&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    XInput2RootSelection m_selection;
    Handler m_handler;
};

} // namespace velkin
