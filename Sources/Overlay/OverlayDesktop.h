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

// What the overlay needs of the desktop: its displays, the pointer and the
// reduce-motion preference, all in global screen points.
class OverlayDesktop {
public:
    virtual ~OverlayDesktop() = default;

    // In the desktop's own order of screens.
    virtual QList<OverlayDisplay> displays() const = 0;
    virtual QPointF mouseLocation() const = 0;
    virtual bool reducesMotion() const = 0;
    // `handler` is called, on the main thread, after displays were added,
    // removed or changed; a later call replaces it.
    virtual void setDisplaysChangedHandler(std::function<void()> handler) = 0;
};

} // namespace velkin
