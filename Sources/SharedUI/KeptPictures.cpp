#include "SharedUI/KeptPictures.h"

#include <QPaintDevice>

#include <cmath>

namespace velkin {

namespace {

// More states than a drawing comes back to: past it, the pictures are
// not worth keeping.
constexpr qsizetype mostKept = 64;

} // namespace

void KeptPictures::draw(
    QPainter& painter, const QRectF& bounds, const QList<double>& state, const std::function<void(QPainter&)>& paint)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || bounds.isEmpty()) {
        paint(painter);
        return;
    }
    if (device != m_transform || bounds != m_bounds || m_images.size() >= mostKept) {
        m_images.clear();
        m_transform = device;
        m_bounds = bounds;
    }
    // Whole device pixels around the drawing, so that its fraction of a
    // pixel stays inside the kept image.
    const QRectF pixels = device.mapRect(bounds);
    const QPoint origin(int(std::floor(pixels.left())), int(std::floor(pixels.top())));
    auto kept = m_images.find(state);
    if (kept == m_images.end()) {
        const QSize size(int(std::ceil(pixels.right())) - origin.x(), int(std::ceil(pixels.bottom())) - origin.y());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter keeper(&image);
        keeper.setRenderHints(painter.renderHints());
        keeper.setTransform(device * QTransform::fromTranslate(-origin.x(), -origin.y()));
        paint(keeper);
        keeper.end();
        kept = m_images.insert(state, image);
    }
    // Copied pixel for pixel: the painter's own scale undone down to the
    // device's pixels.
    const double ratio = painter.device()->devicePixelRatio();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(origin, *kept);
    painter.restore();
}

void KeptPictures::clear()
{
    m_images.clear();
}

} // namespace velkin
