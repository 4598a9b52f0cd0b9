#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace velkin {

// The dreamy cloud with its two sleepy eyes, filling the area it is given.
struct CloudPuff {
    // The fill runs from `top` at the top-left corner to `bottom` at the bottom-right.
    QColor top;
    QColor bottom;
    double eyeOpenness = 1;

    void paint(QPainter& painter, const QRectF& area) const;
};

} // namespace velkin
