#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// Keeps `item` among its siblings in the order of their tops, the order a
// screen reader reads them in: a list view makes its rows in the order it
// needs them (scrolling up makes older rows last), and Qt hands an item's
// children to the accessibility bus in the order they were made. Only the
// order among siblings changes; the rows of a list do not overlap, so the
// picture stays the same.
class ReadingPlace : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit ReadingPlace(QObject* parent = nullptr);

    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);

Q_SIGNALS:
    void itemChanged();

private:
    void place();

    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_moved;
    QMetaObject::Connection m_reparented;
};

} // namespace velkin
