#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace velkin {

// The puff pal: hair, a face, two glossy eyes and a small mouth. It takes the
// width of its area as its unit and draws into the square at the area's
// top-left corner; buns, spike tips and outlines may reach outside it.
struct ChibiHead {
    enum class HairStyle { Bob, Buns, Spiky };

    QColor hair;
    QColor iris;
    HairStyle hairStyle = HairStyle::Bob;
    double eyeOpenness = 1;

    void paint(QPainter& painter, const QRectF& area) const;
};

} // namespace velkin
