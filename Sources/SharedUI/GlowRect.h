#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The background of a bubble or caption: a rounded rectangle with a glow of
// its colour. The item reaches `glowRadius` beyond the rectangle on every
// side, so that the glow is not cut off.
class GlowRect : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(double glowOpacity READ glowOpacity WRITE setGlowOpacity NOTIFY glowOpacityChanged)

public:
    explicit GlowRect(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);
    double glowOpacity() const { return m_glowOpacity; }
    void setGlowOpacity(double opacity);

    void paint(QPainter* painter) override;
    // The rectangle without its glow.
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void glowRadiusChanged();
    void glowOpacityChanged();

private:
    QPainterPath body() const;

    QColor m_color = Qt::black;
    double m_radius = 6;
    double m_glowRadius = 6;
    double m_glowOpacity = 0.5;
};

} // namespace velkin
