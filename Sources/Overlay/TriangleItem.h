#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The companion's glyph: an equilateral triangle pointing up, turned by
// `turn` degrees clockwise about its centre, filled and glowing in one
// colour, centred in the item. The item is larger than the triangle by a
// margin that holds the glow; views place and scale it. The triangle turns
// in its own picture rather than by the item's rotation: the scene then
// copies an upright picture as the glyph follows the pointer, where it would
// resample a turned one (many times the work, spread over Qt's drawing
// threads) for every frame of the motion.
class TriangleItem : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(double turn READ turn WRITE setTurn NOTIFY turnChanged)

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
    double turn() const { return m_turn; }
    void setTurn(double degrees);

    void paint(QPainter* painter) override;
    // The triangle without its glow.
    QList<QPainterPath> solidAreas() const override { return { triangle() }; }

Q_SIGNALS:
    void colorChanged();
    void sideChanged();
    void glowRadiusChanged();
    void turnChanged();

private:
    void resize();
    QPainterPath triangle() const;

    QColor m_color = Qt::black;
    double m_side = 16;
    double m_glowRadius = 0;
    double m_turn = 0;
};

} // namespace velkin
