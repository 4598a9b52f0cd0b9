#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The green circle with a white check mark before a granted page's title,
// centred in its item.
class CheckCircle : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CheckCircle(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace velkin
