/*
 * Paints a mascot from back to front: glow, head, then paws. Each paint asks the layout afresh for
 * the parts, from the width, character, layers and paw drop, and skips those it leaves out. Only
 * the head follows the pose.
 */
#include "SharedUI/WozzleMascot.h"

#include "Core/HomeLayout/MascotLayout.h"
#include "SharedUI/Colors.h"
#include "SharedUI/MascotInk.h"
#include "SharedUI/WozzleCharacterHead.h"

#include <QPainter>

namespace velkin {

namespace {

constexpr double pawOutline = 1.2;

} // namespace

WozzleMascot::WozzleMascot(QQuickItem* parent)
    : WozzleView(parent)
{
    setHeightPerWidth(MascotLayout::heightRatio);
}

void WozzleMascot::setPawDrop(double drop)
{
    if (drop == m_pawDrop)
        return;
    m_pawDrop = drop;
    redraw();
    Q_EMIT pawDropChanged();
}

void WozzleMascot::setLayers(MascotEnums::Layers layers)
{
    const auto value = WozzleMascotLayers(layers);
    if (value == m_layers)
        return;
    m_layers = value;
    // Paws alone use nothing of the pose, so the view is held still; any other choice of layers
    // releases it.
    setHeld(value == WozzleMascotLayers::Paws);
    redraw();
    Q_EMIT layersChanged();
}

QMarginsF WozzleMascot::overhang() const
{
    // The glow's blur and a turned head reach well out of the frame.
    const double w = width();
    return { 0.5 * w, 0.5 * w, 0.5 * w, 0.5 * w };
}

void WozzleMascot::paintPicture(QPainter& painter)
{
    const double w = width();
    if (w <= 0)
        return;
    const MascotParts parts = MascotLayout::wozzle(w, look().character(), m_layers, m_pawDrop);
    const QColor hair = Colors::fromHexOrBlue(look().hairHex());
    if (parts.glow)
        m_glow.paintUnderMascot(painter, *parts.glow, hair, w);
    if (parts.head) {
        const WozzlePose pose = this->pose();
        const QPointF pivot = parts.head->center();
        painter.save();
        // Moving before turning keeps the bob vertical in the frame; in the other order it would
        // run along the tilted axis.
        painter.translate(0, WozzleViewMotion::bobDrop(pose, w));
        turn(painter, pivot, pose);
        const WozzleCharacterHead head { look(), headOpenness(pose), MascotLayout::wozzleHeadScale * w };
        // This offset from the pivot is applied inside the turned painter, so it turns with the
        // head.
        head.paint(painter, pivot - QPointF(0, MascotLayout::wozzleHeadLift * w));
        painter.restore();
    }
    // Painted after the restore, the paws lie over the head and stay put while it moves.
    if (parts.leftPaw && parts.rightPaw) {
        painter.save();
        painter.setBrush(MascotInk::skin());
        painter.setPen(MascotInk::pen(pawOutline));
        painter.drawEllipse(*parts.leftPaw);
        painter.drawEllipse(*parts.rightPaw);
        painter.restore();
    }
}

} // namespace velkin
