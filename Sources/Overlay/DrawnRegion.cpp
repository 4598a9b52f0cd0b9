#include "Overlay/DrawnRegion.h"

#include <QQuickItem>

namespace velkin::DrawnRegion {

namespace {

void add(const QQuickItem& item, QRegion& region)
{
    if (!item.isVisible() || item.opacity() <= 0)
        return;
    if (item.flags().testFlag(QQuickItem::ItemHasContents))
        region += item.mapRectToScene(item.boundingRect()).toAlignedRect();
    for (const QQuickItem* child : item.childItems())
        add(*child, region);
}

} // namespace

QRegion of(const QQuickItem& root, const QRect& window)
{
    QRegion region;
    add(root, region);
    return region.intersected(window);
}

} // namespace velkin::DrawnRegion
