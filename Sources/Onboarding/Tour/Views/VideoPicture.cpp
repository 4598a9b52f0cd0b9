#include "Onboarding/Tour/Views/VideoPicture.h"

#include <QPainter>
#include <QVideoFrame>

namespace velkin {

VideoPicture::VideoPicture(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid())
            return;
        m_frame = frame.toImage();
        update();
    });
}

void VideoPicture::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

QPainterPath VideoPicture::outline() const
{
    QPainterPath path;
    path.addRoundedRect(boundingRect(), m_radius, m_radius);
    return path;
}

void VideoPicture::paint(QPainter* painter)
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return;
    // The frame's largest part with the item's shape, centred.
    const QSizeF frame = m_frame.size();
    const QSizeF shown = QSizeF(width(), height()).scaled(frame, Qt::KeepAspectRatio);
    const QRectF source(QPointF((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2), shown);
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The outline filled with the picture, so that the rounded corners are
    // smooth (a clip path would cut them pixel by pixel).
    QBrush picture(m_frame);
    picture.setTransform(QTransform::fromTranslate(-source.x(), -source.y())
        * QTransform::fromScale(width() / source.width(), height() / source.height()));
    painter->setPen(Qt::NoPen);
    painter->setBrush(picture);
    painter->drawPath(outline());
}

QList<QPainterPath> VideoPicture::solidAreas() const
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return {};
    return { outline() };
}

} // namespace velkin
