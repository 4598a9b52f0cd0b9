#pragma once

#include "SharedUI/SolidShape.h"

#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The notch at rest: a thin outlined capsule just under the top of the notch
// rectangle (`notchRect` in the item; a rectangle without width means the
// whole item). It paints the capsule alone, and takes the pointer over the
// whole rectangle where the window may stay clear there.
class RestingMark : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF notchRect READ notchRect WRITE setNotchRect NOTIFY notchRectChanged)

public:
    explicit RestingMark(QQuickItem* parent = nullptr);

    const QRectF& notchRect() const { return m_notchRect; }
    void setNotchRect(const QRectF& rect);

    void paint(QPainter* painter) override;
    // The capsule.
    QList<QPainterPath> solidAreas() const override;
    // The notch rectangle.
    QList<QPainterPath> pointerAreas() const override;

Q_SIGNALS:
    void notchRectChanged();

private:
    QRectF notch() const;
    QRectF capsule() const;

    QRectF m_notchRect;
};

} // namespace velkin
