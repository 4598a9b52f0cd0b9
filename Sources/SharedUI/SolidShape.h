#pragma once

#include <QList>
#include <QPainterPath>

namespace velkin {

// A drawing that knows where it paints at full strength, finer than the box
// around it: a glyph's outline without its glow, a band along a line. Where
// no compositing manager runs, a window is cut to these areas, so that a
// glow's or a corner's transparent pixels do not show as a black box.
class SolidShape {
public:
    virtual ~SolidShape() = default;

    // The areas, in the item's own coordinates; they may overlap, each
    // filled by the winding rule. None while the item draws nothing.
    virtual QList<QPainterPath> solidAreas() const = 0;
    // Where it takes the pointer, in the same coordinates: its solid areas,
    // unless it also takes the pointer where it paints nothing (a hover area
    // kept clear). X gives a window the pointer only where it shows, so
    // without a compositing manager it takes it only on its solid areas.
    virtual QList<QPainterPath> pointerAreas() const { return solidAreas(); }
};

} // namespace velkin
