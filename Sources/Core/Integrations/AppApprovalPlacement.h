#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velkin {

// Where the floating ask to allow an app action goes: its top-left corner
// `pointerGap` right of and below the pointer, pushed back inside the visible
// frame of the display under the pointer. Global screen points, y up.
namespace AppApprovalPlacement {

inline constexpr double pointerGap = 16;

struct Display {
    QRectF frame;
    QRectF visible;
};

// The panel's bottom-left corner. A pointer off every display uses the first
// display; with none the panel goes to (0, 0). A panel larger than the
// visible frame keeps its right and top edges inside it.
QPointF origin(const QSizeF& size, const QPointF& pointer, const QList<Display>& displays);

} // namespace AppApprovalPlacement

} // namespace velkin
