#pragma once

#include "Core/Support/CancelToken.h"
#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QRegion>

#include <xcb/damage.h>

#include <memory>

namespace velkin {

// Tells when anything is drawn on the screen: X's Damage extension on the
// root window, heard through the application's own connection. Whoever
// draws the screen (the X server itself, the programs whose windows lay
// beneath ours, a compositing manager) reports to it, so a screenshot waits
// for the screen to be drawn again rather than for a fixed time. Main
// thread; lives for one capture.
class ScreenRedraws final : public QAbstractNativeEventFilter {
public:
    // Nothing without an X server or its Damage extension.
    static std::unique_ptr<ScreenRedraws> watch();
    ~ScreenRedraws() override;
    ScreenRedraws(const ScreenRedraws&) = delete;
    ScreenRedraws& operator=(const ScreenRedraws&) = delete;

    // A token cancelled when the screen is next drawn on after this call:
    // what the application reads of the screen afterwards is read after
    // the drawing so far.
    CancelToken next();
    // Counts where the screen is drawn from now on, afresh: what was drawn
    // before this call, however late its report comes, does not count.
    void countDrawnFromNow();
    // Where the screen was drawn since countDrawnFromNow, in X's root-window
    // pixels; nothing before that is called.
    const QRegion& drawn() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ScreenRedraws(std::shared_ptr<X11Connection> connection, quint8 notifyEvent);

    std::shared_ptr<X11Connection> m_connection;
    quint8 m_notifyEvent;
    xcb_damage_damage_t m_damage;
    CancelToken m_drawn;
    bool m_counting = false;
    // The request after which drawing counts: a report carries the number
    // of the last request the server had handled when it was made.
    quint16 m_countedFrom = 0;
    QRegion m_drawnArea;
};

} // namespace velkin
