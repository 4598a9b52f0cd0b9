#pragma once

#include "SharedUI/SolidShape.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QVideoSink>

namespace velkin {

// The picture of a media player, filling the item and cropped, never
// letterboxed, inside corners rounded by `radius`: the player draws into
// `sink()`, and each new frame is painted with the software painter, so the
// screen and tests show the same pixels.
class VideoPicture final : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit VideoPicture(QQuickItem* parent = nullptr);

    QVideoSink* sink() { return &m_sink; }
    // The last frame shown; null before the first.
    const QImage& frame() const { return m_frame; }
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;
    // The rounded picture, once there is one.
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void radiusChanged();

private:
    QPainterPath outline() const;

    QVideoSink m_sink;
    QImage m_frame;
    double m_radius = 0;
};

} // namespace velkin
