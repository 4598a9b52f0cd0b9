#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The permission panel's close cross, in a box of its own size.
class CloseGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CloseGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace velkin
