#pragma once

#include <QDateTime>
#include <QPointF>
#include <QtGlobal>

namespace velkin {

// A click acknowledged with a short ring on the display it landed on.
struct ClickRing {
    quint32 displayID = 0;
    // Overlay-local centre.
    QPointF point;
    // When the click happened; the ring fades from then.
    QDateTime at;

    bool operator==(const ClickRing&) const = default;
};

} // namespace velkin
