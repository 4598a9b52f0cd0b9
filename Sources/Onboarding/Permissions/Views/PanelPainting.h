#pragma once

#include "Core/Permissions/PanelInk.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

#include <array>

class QBrush;
class QPainter;

// What the permission panel's drawings share: its palette read into colours,
// its top-to-bottom gradients, and lines kept inside a capsule's edge.
namespace velkin::PanelPainting {

QColor ink(QStringView hex);

template <std::size_t N>
QLinearGradient gradient(const QRectF& rect, const std::array<PanelInk::Stop, N>& stops)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    for (const PanelInk::Stop& stop : stops)
        fill.setColorAt(stop.position, ink(stop.hex));
    return fill;
}

// A line of `width` along the capsule of `rect`, wholly inside its edge.
void strokeInside(QPainter& painter, const QRectF& rect, double width, const QBrush& brush);

} // namespace velkin::PanelPainting
