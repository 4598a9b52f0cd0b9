#pragma once

#include <QRegion>

class QQuickItem;

namespace velkin::DrawnRegion {

// Where the items under `root` draw, in its window's pixels: the bounds of
// every shown item that has content of its own, as the scene places them
// (moved, scaled and turned), grown to whole pixels and kept inside
// `window`. A drawing layer counts only where it puts paint (a band along an
// outline, not the box around it). Hidden and fully faded items and their
// children draw nothing.
QRegion of(const QQuickItem& root, const QRect& window);

} // namespace velkin::DrawnRegion
