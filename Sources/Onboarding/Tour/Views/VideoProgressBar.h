#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The video's progress along the bottom edge of its bubble: the item covers
// the bubble, and the bar, `barHeight` high and `progress` (0 to 1) of the
// width long, follows the bubble's rounded corners.
class VideoProgressBar : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit VideoProgressBar(QQuickItem* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    double barHeight() const { return m_barHeight; }
    void setBarHeight(double height);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void changed();

private:
    void change(double& field, double value);
    QPainterPath bar() const;

    double m_progress = 0;
    double m_barHeight = 3.5;
    double m_radius = 10;
    QColor m_color = Qt::white;
};

} // namespace velkin
