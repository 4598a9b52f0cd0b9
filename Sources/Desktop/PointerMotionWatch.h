#pragma once

#include "Desktop/XInput2RootSelection.h"

#include <QAbstractNativeEventFilter>

#include <functional>
#include <memory>

namespace velkin {

// Tells that the pointer may have moved, without asking the X server where
// it is, so that whoever follows the pointer can stop looking while it
// rests. Heard on the application's connection, as events pass Qt's native
// event filter on the main thread: XInput 2 raw motion of every pointing
// device (which also comes during another client's grab, and for motion
// posted through XTest), and the motion events the server sends this
// application, at the root window over the bare desktop and at its own
// windows. A warp (XWarpPointer, `xdotool mousemove`) makes no raw motion,
// so one onto another client's window is heard only at the next motion.
// Motion is selected only while a call is asked for: a pointer that is being
// followed sends this application nothing extra.
class PointerMotionWatch final : public QAbstractNativeEventFilter {
public:
    // Throws X11Unavailable when the server has no XInput 2.
    explicit PointerMotionWatch(std::shared_ptr<X11Connection> connection);
    // A watch on the application's connection; none where there is no X
    // server or it cannot report motion, which is logged once.
    static std::unique_ptr<PointerMotionWatch> ofApplication();
    ~PointerMotionWatch() override;
    PointerMotionWatch(const PointerMotionWatch&) = delete;
    PointerMotionWatch& operator=(const PointerMotionWatch&) = delete;

    // Calls `moved` once, at the first motion after this call has returned
    // (the server has taken the selection by then); replaces a call asked
    // for before. False, with the reason logged, when the server refuses.
    bool callOnMotion(std::function<void()> moved);
    // Forgets the call asked for, if any.
    void cancel();
    bool isWaiting() const { return bool(m_moved); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    XInput2RootSelection m_selection;
    std::function<void()> m_moved;
};

} // namespace velkin
