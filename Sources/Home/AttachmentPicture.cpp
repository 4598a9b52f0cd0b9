/*
 * Draws one attachment's thumbnail inside a rounded, white-outlined frame. The setters ignore an
 * unchanged value; otherwise they store it, schedule a repaint and emit the one shared signal. The
 * image is not held here: paint() asks the presenter for it by ID each time.
 */
#include "Home/AttachmentPicture.h"

#include "Home/ComposerPresenter.h"

#include <QPainter>
#include <QPainterPath>

namespace velkin {

AttachmentPicture::AttachmentPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ComposerPresenter* AttachmentPicture::presenter() const
{
    return m_presenter;
}

void AttachmentPicture::setPresenter(ComposerPresenter* presenter)
{
    if (m_presenter == presenter)
        return;
    m_presenter = presenter;
    update();
    Q_EMIT pictureChanged();
}

void AttachmentPicture::setAttachmentID(const QString& attachmentID)
{
    if (m_attachmentID == attachmentID)
        return;
    m_attachmentID = attachmentID;
    update();
    Q_EMIT pictureChanged();
}

void AttachmentPicture::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT pictureChanged();
}

void AttachmentPicture::paint(QPainter* painter)
{
    const QRectF frame(0, 0, width(), height());
    QPainterPath shape;
    shape.addRoundedRect(frame, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // With no presenter the image stays null and takes the same placeholder path as a null
    // thumbnail.
    const QImage image = m_presenter ? m_presenter->thumbnail(m_attachmentID) : QImage();
    painter->save();
    painter->setClipPath(shape);
    if (image.isNull()) {
        painter->fillRect(frame, QColor(255, 255, 255, 26));
    } else {
        // Scaled to fill, keeping its shape; the overflow is clipped.
        const QSizeF size = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
        // The scaled image is centred on the frame: 200x100 in a 40x40 frame becomes 80x40 at x =
        // 20 - 40 = -20, so 20 is cut from each side.
        painter->drawImage(QRectF(frame.center() - QPointF(size.width(), size.height()) / 2, size), image);
    }
    painter->restore();
    painter->strokePath(shape, QPen(Qt::white, 1));
}

} // namespace velkin
