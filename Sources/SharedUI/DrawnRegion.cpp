#include "SharedUI/DrawnRegion.h"

#include "SharedUI/ShapeArea.h"
#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QPolygonF>
#include <QQuickItem>
#include <QTransform>

#include <algorithm>

namespace velkin::DrawnRegion {

namespace {

// How the scene places the item's points (moved, scaled and turned).
QTransform drawnToScene(const QQuickItem& item)
{
    const QPointF origin = item.mapToScene(QPointF(0, 0));
    const QPointF x = item.mapToScene(QPointF(1, 0)) - origin;
    const QPointF y = item.mapToScene(QPointF(0, 1)) - origin;
    return QTransform(x.x(), x.y(), y.x(), y.y(), origin.x(), origin.y());
}

QRegion drawnPaths(const QQuickItem& item, const QList<QPainterPath>& areas)
{
    const QTransform transform = drawnToScene(item);
    QRegion region;
    for (const QPainterPath& area : areas) {
        for (const QPolygonF& polygon : area.toFillPolygons(transform))
            region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    }
    return region;
}

QRegion drawnRoundedRect(const QQuickItem& item, double radius)
{
    QPainterPath path;
    const double corner = std::min(radius, std::min(item.width(), item.height()) / 2);
    path.addRoundedRect(item.boundingRect(), corner, corner);
    return drawnPaths(item, { path });
}

// A Qt Quick rectangle: its radius rounds it, and one with a fully
// transparent fill draws nothing. Its border is not read: asking for it
// makes a default pen that cannot be told from one the view set, and the
// views draw bordered frames only on a ground that is drawn anyway.
QRegion drawnRectangle(const QQuickItem& item)
{
    if (item.property("color").value<QColor>().alpha() == 0)
        return {};
    return drawnRoundedRect(item, item.property("radius").toDouble());
}

// A mouse area draws nothing, yet takes the pointer over its bounds, which
// X allows a shaped window only where it is drawn.
bool drawnTakesPointer(const QQuickItem& item)
{
    // A mouse area's own "enabled" says whether it takes the pointer.
    return item.inherits("QQuickMouseArea") && item.isEnabled() && item.property("enabled").toBool();
}

// What the region is of: what shows, or where the pointer is taken.
enum class Purpose { Showing, Pointer };

QRegion drawnBy(const QQuickItem& item, Purpose purpose)
{
    if (drawnTakesPointer(item))
        return item.mapRectToScene(item.boundingRect()).toAlignedRect();
    if (const auto* solid = dynamic_cast<const SolidShape*>(&item)) {
        if (purpose == Purpose::Pointer)
            return drawnPaths(item, solid->solidAreas() + solid->pointerAreas());
        return drawnPaths(item, solid->solidAreas());
    }
    if (const auto* area = qobject_cast<const ShapeArea*>(&item))
        return drawnRoundedRect(item, area->radius());
    if (!item.flags().testFlag(QQuickItem::ItemHasContents))
        return {};
    if (item.inherits("QQuickRectangle"))
        return drawnRectangle(item);
    return item.mapRectToScene(item.boundingRect()).toAlignedRect();
}

QRegion drawnUnder(const QQuickItem& item, Purpose purpose)
{
    if (!item.isVisible() || item.opacity() <= 0)
        return {};
    QRegion region = drawnBy(item, purpose);
    for (const QQuickItem* child : item.childItems())
        region += drawnUnder(*child, purpose);
    if (item.clip())
        region &= item.mapRectToScene(item.boundingRect()).toAlignedRect();
    return region;
}

} // namespace

QRegion of(const QQuickItem& root, const QRect& window)
{
    return drawnUnder(root, Purpose::Showing).intersected(window);
}

QRegion takingPointer(const QQuickItem& root, const QRect& window)
{
    return drawnUnder(root, Purpose::Pointer).intersected(window);
}

} // namespace velkin::DrawnRegion
