/*
 * Restacks an item among its siblings by its top whenever its y or its parent changes.
 */
#include "Home/Chat/ReadingPlace.h"

namespace velkin {

ReadingPlace::ReadingPlace(QObject* parent)
    : QObject(parent)
{
}

void ReadingPlace::setItem(QQuickItem* item)
{
    if (item == m_item)
        return;
    // Otherwise the previous item's moves would still trigger place().
    disconnect(m_moved);
    disconnect(m_reparented);
    m_item = item;
    if (item) {
        m_moved = connect(item, &QQuickItem::yChanged, this, &ReadingPlace::place);
        m_reparented = connect(item, &QQuickItem::parentChanged, this, &ReadingPlace::place);
    }
    place();
    Q_EMIT itemChanged();
}

void ReadingPlace::place()
{
    if (!m_item || !m_item->parentItem())
        return;
    const QList<QQuickItem*> siblings = m_item->parentItem()->childItems();
    for (QQuickItem* sibling : siblings) {
        // An item at 40 among siblings at 0 and 80 goes before the one at 80.
        if (sibling != m_item && sibling->y() > m_item->y()) {
            m_item->stackBefore(sibling);
            return;
        }
    }
    // The list holds at least the item itself, so last() is valid.
    if (siblings.last() != m_item)
        m_item->stackAfter(siblings.last());
}

} // namespace velkin
