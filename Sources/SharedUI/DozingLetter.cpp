/*
 * Keeps a small letter image as a scene graph texture and animates it through the item's own
 * position and opacity. `setDiameter` measures the letter and marks the image stale, `rise` places
 * it, and `updatePaintNode` redraws the image only when the pixel ratio differs from the one last
 * drawn at.
 */
#include "SharedUI/DozingLetter.h"

#include "Core/Presence/WozzleMoodMotion.h"
#include "SharedUI/PinnedFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

const QString letter = QStringLiteral("z");

QFont letterFont(double diameter, const QPaintDevice& device)
{
    return PinnedFont::make(0.22 * diameter, QFont::DemiBold, device.logicalDpiY());
}

} // namespace

DozingLetter::DozingLetter(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph would not call `updatePaintNode`.
    setFlag(ItemHasContents);
    setVisible(false);
}

void DozingLetter::setDiameter(double diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    // Measured on an image of the same kind as `draw` paints on, so that the box fits the letter
    // drawn.
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(letterFont(diameter, probe), &probe);
    setSize(QSizeF(metrics.horizontalAdvance(letter), metrics.height()));
    // No real ratio equals 0, so the next `updatePaintNode` draws the letter at its new size.
    m_drawnRatio = 0;
    update();
}

void DozingLetter::rise(std::optional<double> phase)
{
    // Stays hidden until `setDiameter` has given a positive diameter.
    setVisible(phase.has_value() && m_diameter > 0);
    if (!isVisible())
        return;
    // Its box's top-right corner starts on the face's, then rises and fades.
    setPosition(QPointF(1.04 * m_diameter - width(), -WozzleMoodMotion::zRise * *phase * m_diameter));
    setOpacity(1 - *phase);
}

QImage DozingLetter::draw(double ratio) const
{
    // A width of 6.3 at ratio 2 needs 12.6 pixels and gets 13; at least one pixel keeps the image
    // paintable.
    const QSize pixels(std::max(1, int(std::ceil(width() * ratio))), std::max(1, int(std::ceil(height() * ratio))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(letterFont(m_diameter, image));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(), size()), Qt::AlignLeft | Qt::AlignTop, letter);
    return image;
}

QSGNode* DozingLetter::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* image = static_cast<QSGImageNode*>(node);
    if (!image) {
        image = window()->createImageNode();
        // The node deletes its old texture when a new one replaces it.
        image->setOwnsTexture(true);
        // Whole device pixels, as text is drawn: the letter stays sharp.
        image->setFiltering(QSGTexture::Nearest);
    }
    const double ratio = window()->effectiveDevicePixelRatio();
    if (ratio != m_drawnRatio) {
        m_drawnRatio = ratio;
        image->setTexture(window()->createTextureFromImage(draw(ratio)));
        // Pixel for pixel, where the box's size is a fraction of a pixel short.
        image->setRect(QRectF(QPointF(), QSizeF(image->texture()->textureSize()) / ratio));
    }
    return image;
}

} // namespace velkin
