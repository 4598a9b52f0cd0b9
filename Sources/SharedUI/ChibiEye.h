#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace velkin {

// The puff pal's large glossy eye: a dark disc with an iris ring and two
// highlights, a circle as wide as the shorter side of its area.
struct ChibiEye {
    QColor iris;
    // Scales the eye's height; below 0.1 a sliver of a tenth remains, above 1
    // the eye is taller than wide.
    double openness = 1;

    void paint(QPainter& painter, const QRectF& area) const;
};

} // namespace velkin
