#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The picture scenes of the circle card's demonstration, 320 x 195 points
// with rounded corners: a landscape with a sun, the trail circling the sun in
// the companion's colour, and the pointer with its listening bars while it
// circles or a spinner while the companion thinks. The keys scenes are the
// view's own keycaps.
class CircleDemoDrawing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A CircleDemoScene.
    Q_PROPERTY(int scene MEMBER m_scene NOTIFY changed)
    Q_PROPERTY(QPointF cursor MEMBER m_cursor NOTIFY changed)
    Q_PROPERTY(double trailStart MEMBER m_trailStart NOTIFY changed)
    Q_PROPERTY(double trailEnd MEMBER m_trailEnd NOTIFY changed)
    // Seconds of a steady clock: the bars breathe and the spinner turns by it.
    Q_PROPERTY(double clock MEMBER m_clock NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

public:
    explicit CircleDemoDrawing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    int m_scene = 0;
    QPointF m_cursor;
    double m_trailStart = 0;
    double m_trailEnd = 0;
    double m_clock = 0;
    QColor m_color;
};

} // namespace velkin
