#include "Onboarding/Tour/Views/VideoPicture.h"

#include <QPainter>
#include <QVideoFrame>

namespace velkin {

VideoPicture::VideoPicture(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid())
            return;
        m_frame = frame.toImage();
        update();
    });
}

void VideoPicture::paint(QPainter* painter)
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return;
    // The frame's largest part with the item's shape, centred.
    const QSizeF frame = m_frame.size();
    const QSizeF shown = QSizeF(width(), height()).scaled(frame, Qt::KeepAspectRatio);
    const QRectF source(QPointF((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2), shown);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_frame, source);
}

} // namespace velkin
