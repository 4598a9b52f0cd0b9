/*
 * Paints one thumbnail, asked of the presenter by its ID at each paint and not kept here. The
 * setters ignore an equal value; otherwise they store it, ask for a repaint and emit the one
 * shared signal.
 */
#include "Home/Chat/Views/AttachmentPicture.h"

#include "Home/Chat/ComposerPresenter.h"
#include "SharedUI/AspectFill.h"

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
    // The pointer clears itself when the presenter is destroyed, so a missing presenter gives the
    // same null image, and the same tile, as a picture that cannot be shown.
    const QImage image = m_presenter ? m_presenter->thumbnail(m_attachmentID) : QImage();
    if (image.isNull())
        painter->fillPath(shape, QColor(255, 255, 255, 26));
    else
        AspectFill::draw(*painter, image, frame, m_radius);
    // Drawn last so that it lies over the image. The line is centred on the frame, which puts half
    // a point of it inside.
    painter->strokePath(shape, QPen(Qt::white, 1));
}

} // namespace velkin
