#pragma once

#include <QQuickItem>

namespace velkin {

// The first shown item under `item` whose text reads `text`.
inline QQuickItem* findText(QQuickItem* item, const QString& text)
{
    if (item->property("text").toString() == text && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findText(child, text))
            return found;
    }
    return nullptr;
}

// The nearest button around an item.
inline QQuickItem* buttonAround(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (item->metaObject()->indexOfSignal("clicked()") >= 0)
            return item;
    }
    return nullptr;
}

// The nearest row of a card around an item: a plain row, or the face of a
// row that is a button.
inline QQuickItem* rowAround(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (item->property("trailing").isValid())
            return item;
    }
    return nullptr;
}

} // namespace velkin
