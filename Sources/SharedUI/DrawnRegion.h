#pragma once

#include <QRegion>

class QQuickItem;

namespace velkin::DrawnRegion {

// Where the items under `root` draw, in its window's pixels, as the scene
// places them (moved, scaled and turned), grown to whole pixels and kept
// inside `window`: a drawing that knows its solid areas (`SolidShape`)
// counts only there, a `ShapeArea` as its rounded rectangle, a rectangle as
// its rounded corners allow (nothing when its fill is fully transparent), any
// other item with content of its own as its bounds. A mouse area counts as
// its bounds too: a window shaped to the region takes the pointer only
// there (invisible handles, hover areas). Hidden and fully faded
// items and their children draw nothing; an item that clips keeps its
// children's drawing inside its bounds.
QRegion of(const QQuickItem& root, const QRect& window);

// Where the items under `root` take the pointer where the window need not
// show to take it (a compositing manager runs): what they draw, and the
// areas beyond it that a `SolidShape` takes the pointer over.
QRegion takingPointer(const QQuickItem& root, const QRect& window);

} // namespace velkin::DrawnRegion
