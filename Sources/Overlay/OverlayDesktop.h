#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <functional>

namespace velkin {

// One display as the overlay covers it.
struct OverlayDisplay {
    quint32 displayID = 0;
    // In global screen points: origin at the bottom-left corner of the main
    // display, y up.
    QRectF frame;
    // Seconds between two frames of the display.
    double frameInterval = 1.0 / 60;

    bool operator==(const OverlayDisplay&) const = default;
};

// What the overlay needs of the desktop: its displays, the pointer, word of
// the pointer's motion and the reduce-motion preference, all in global
// screen points.
class OverlayDesktop {
public:
    virtual ~OverlayDesktop() = default;

    // In the desktop's own order of screens.
    virtual QList<OverlayDisplay> displays() const = 0;
    virtual QPointF mouseLocation() const = 0;
    // Calls `moved` once, on the main thread, at the pointer's first motion
    // after this call; replaces a call asked for before. False where the
    // desktop cannot tell, and the pointer must be looked for instead.
    virtual bool callOnPointerMotion(std::function<void()> moved) = 0;
    // Forgets the call asked for, if any.
    virtual void cancelPointerMotionCall() = 0;
    virtual bool reducesMotion() const = 0;
    // `handler` is called, on the main thread, after displays were added,
    // removed or changed; a later call replaces it.
    virtual void setDisplaysChangedHandler(std::function<void()> handler) = 0;
};

} // namespace velkin
