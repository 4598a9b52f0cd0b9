/*
 * Restacks the children of a watched item so that their child order matches their place on screen.
 * Added, removed or moved children lead to mendLater(), which queues a single mend() however many
 * signals arrive before it runs; mend() sorts a copy and restacks only if the order differs.
 */
#include "SharedUI/ReadingOrder.h"

#include <algorithm>

namespace velkin {

ReadingOrder::ReadingOrder(QObject* parent)
    : QObject(parent)
{
}

void ReadingOrder::setItems(QQuickItem* items)
{
    if (m_items == items)
        return;
    if (m_items)
        m_items->disconnect(this);
    m_items = items;
    if (m_items) {
        connect(m_items, &QQuickItem::childrenChanged, this, &ReadingOrder::follow);
        follow();
    }
    Q_EMIT itemsChanged();
}

// Every child's moves mend the order; a connection made twice is made once.
void ReadingOrder::follow()
{
    if (!m_items)
        return;
    for (QQuickItem* child : m_items->childItems()) {
        connect(child, &QQuickItem::yChanged, this, &ReadingOrder::mendLater, Qt::UniqueConnection);
        connect(child, &QQuickItem::xChanged, this, &ReadingOrder::mendLater, Qt::UniqueConnection);
    }
    mendLater();
}

void ReadingOrder::mendLater()
{
    if (m_mendQueued)
        return;
    m_mendQueued = true;
    QMetaObject::invokeMethod(this, &ReadingOrder::mend, Qt::QueuedConnection);
}

void ReadingOrder::mend()
{
    // Cleared before the early returns, or no later change could queue another mend.
    m_mendQueued = false;
    if (!m_items)
        return;
    QList<QQuickItem*> children = m_items->childItems();
    QList<QQuickItem*> shown = children;
    // Children at y 0, 80 and 40 sort to 0, 40, 80; those at the same spot keep their current
    // order.
    std::stable_sort(shown.begin(), shown.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    if (shown == children)
        return;
    // Restacking moves no item and changes no child list: nothing calls
    // back here.
    for (qsizetype at = 1; at < shown.size(); ++at)
        shown[at]->stackAfter(shown[at - 1]);
}

} // namespace velkin
