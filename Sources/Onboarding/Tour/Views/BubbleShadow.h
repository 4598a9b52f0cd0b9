#pragma once

#include "SharedUI/Glow.h"
#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The soft shadow of a rounded bubble, blurred smoothly (no bands): the
// shadow's rectangle lies `3 × blur` inside the item on every side, so that
// the item holds the whole blur. `blur` is the blur's deviation in points.
// Nowhere at full strength, so a window cut to what it draws leaves it out.
class BubbleShadow : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY changed)

public:
    explicit BubbleShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);

    void paint(QPainter* painter) override;
    QList<QPainterPath> solidAreas() const override { return {}; }

Q_SIGNALS:
    void changed();

private:
    QColor m_color = Qt::black;
    double m_radius = 10;
    double m_blur = 6;
    Glow m_glow;
};

} // namespace velkin
