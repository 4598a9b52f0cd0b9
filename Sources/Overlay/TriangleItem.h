#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The companion's glyph: an equilateral triangle pointing up, filled and
// glowing in one colour, centred in the item. The item is larger than the
// triangle by a margin that holds the glow; views place, turn and scale it.
class TriangleItem : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)

public:
    // Room for the largest glow the companion shows.
    static constexpr double glowMargin = 16;

    explicit TriangleItem(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double side() const { return m_side; }
    void setSide(double side);
    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);

    void paint(QPainter* painter) override;
    // The triangle without its glow.
    QList<QPainterPath> solidAreas() const override { return { triangle() }; }

Q_SIGNALS:
    void colorChanged();
    void sideChanged();
    void glowRadiusChanged();

private:
    void resize();
    QPainterPath triangle() const;

    QColor m_color = Qt::black;
    double m_side = 16;
    double m_glowRadius = 0;
};

} // namespace velkin
