#pragma once

#include "SharedUI/Glow.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The ring around a highlighted setting: a rounded outline with a glow of its
// own colour, the outline blurred by `glowRadius` (a deviation of half of
// it). The item reaches `reach` beyond the ring on every side, so that the
// glow fades out inside it instead of being cut off.
class HighlightRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lookChanged)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY lookChanged)
    Q_PROPERTY(double glowOpacity READ glowOpacity WRITE setGlowOpacity NOTIFY lookChanged)
    Q_PROPERTY(double reach READ reach NOTIFY lookChanged)

public:
    explicit HighlightRing(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);
    double glowOpacity() const { return m_glowOpacity; }
    void setGlowOpacity(double opacity);
    double reach() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    void changeLook(double& field, double value);

    QColor m_color = Qt::blue;
    double m_radius = 12;
    double m_lineWidth = 2;
    double m_glowRadius = 6;
    double m_glowOpacity = 0.7;
    Glow m_glow;
};

} // namespace velkin
