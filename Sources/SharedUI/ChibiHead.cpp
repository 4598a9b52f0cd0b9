#include "SharedUI/ChibiHead.h"

#include "SharedUI/CentredBox.h"
#include "SharedUI/ChibiEye.h"
#include "SharedUI/MascotInk.h"
#include "SharedUI/MascotShapes.h"

namespace velkin {

namespace {

// Outline widths are fixed points; they do not grow with the head.
constexpr double hairOutline = 1.8;
constexpr double lockOutline = 1.6;
constexpr double faceOutline = 1.4;
constexpr double spikeOutline = 1.4;

} // namespace

void ChibiHead::paint(QPainter& painter, const QRectF& area) const
{
    const double s = area.width();
    const QPointF centre = area.topLeft() + QPointF(s / 2, s / 2);
    const auto box = [&](double width, double height, double dx, double dy) {
        return centredBox(centre + QPointF(dx * s, dy * s), QSizeF(width * s, height * s));
    };
    const auto fillAndOutline = [&](const QColor& fill, double outline) {
        painter.setBrush(fill);
        painter.setPen(MascotInk::pen(outline));
    };

    painter.save();
    if (hairStyle == HairStyle::Buns) {
        fillAndOutline(hair, hairOutline);
        painter.drawEllipse(box(0.30, 0.30, -0.38, -0.28));
        painter.drawEllipse(box(0.30, 0.30, 0.38, -0.28));
        // The third, smaller bun sits low on the right only.
        painter.drawEllipse(box(0.24, 0.24, 0.42, 0.18));
    }
    if (hairStyle == HairStyle::Spiky) {
        fillAndOutline(hair, spikeOutline);
        // Four spikes fanning from just left of the top towards the right.
        for (int i = 0; i < 4; ++i) {
            painter.save();
            painter.translate(centre);
            painter.rotate(28 * i - 20);
            painter.drawPath(SpikeShape::path(centredBox(QPointF(0, -0.4 * s), QSizeF(0.22 * s, 0.26 * s))));
            painter.restore();
        }
    }
    fillAndOutline(hair, hairOutline);
    painter.drawEllipse(box(0.92, 0.82, 0, -0.04));
    if (hairStyle == HairStyle::Bob) {
        // One side lock, on the left.
        fillAndOutline(hair, lockOutline);
        painter.drawEllipse(box(0.34, 0.50, -0.36, 0.14));
    }
    fillAndOutline(MascotInk::skin(), faceOutline);
    painter.drawEllipse(box(0.84, 0.60, 0, 0.13));

    // Two eyes 0.05·s apart in a row 0.70·s × 0.40·s; each is offered
    // 0.325·s × 0.40·s.
    const ChibiEye eye { iris, eyeOpenness };
    const QRectF row = box(0.70, 0.40, 0, 0.10);
    const QSizeF eyeArea(0.325 * s, 0.40 * s);
    eye.paint(painter, QRectF(row.topLeft(), eyeArea));
    eye.paint(painter, QRectF(QPointF(row.right() - eyeArea.width(), row.top()), eyeArea));

    const QRectF mouth = box(0.07, 0.02, 0, 0.34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MascotInk::outline());
    painter.drawRoundedRect(mouth, mouth.height() / 2, mouth.height() / 2);
    painter.restore();
}

} // namespace velkin
