#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// Keeps the children of `items` (a list view's content) in the order the
// screen shows them, top to bottom and then left to right. Qt takes from
// that order both what a screen reader reads in turn and where Tab and the
// arrows go next, and a list view adds the item of each new row after the
// others, wherever the row lands: a chat arriving in third place was read
// last. The order is mended once per turn of the event loop after items
// came, went or moved.
class ReadingOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* items READ items WRITE setItems NOTIFY itemsChanged)

public:
    explicit ReadingOrder(QObject* parent = nullptr);

    QQuickItem* items() const { return m_items; }
    void setItems(QQuickItem* items);

Q_SIGNALS:
    void itemsChanged();

private:
    void follow();
    void mendLater();
    void mend();

    QPointer<QQuickItem> m_items;
    bool m_mendQueued = false;
};

} // namespace velkin
