/*
 * Paints a capsule with a soft shadow that reaches beyond the item's own bounds. The overhang
 * tells the base class how much extra room the shadow needs, while the painting keeps the item's
 * frame as its origin and size. Layers go on back to front, each over the last: shadow, blue body,
 * gloss, rim.
 */
#include "Home/Notch/Views/BadgeCapsule.h"

#include "SharedUI/OutlineGlow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

const QColor topInk(0x2E, 0xA8, 0xFF);
const QColor bottomInk(0x00, 0x77, 0xE6);
constexpr double glossOpacity = 0.35;
constexpr double rimOpacity = 0.25;
constexpr double rimWidth = 0.5;
constexpr double shadowOpacity = 0.35;
constexpr double shadowRadius = 2;
constexpr double shadowDrop = 1;

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

BadgeCapsule::BadgeCapsule(QQuickItem* parent)
    : OverhangingItem(parent)
{
}

QMarginsF BadgeCapsule::overhang() const
{
    // The shadow spreads 2 on every side and is also dropped by 1, so the bottom needs 2 + 1 = 3.
    // Changing the radius or the drop changes this margin with it.
    return { shadowRadius, shadowRadius, shadowRadius, shadowRadius + shadowDrop };
}

void BadgeCapsule::paintPicture(QPainter& painter)
{
    const QRectF frame(0, 0, width(), height());
    painter.setRenderHint(QPainter::Antialiasing);

    QColor shadow(Qt::black);
    shadow.setAlphaF(shadowOpacity);
    const QPainterPath dropped = capsule(frame.translated(0, shadowDrop));
    OutlineGlow::paint(painter, dropped, shadow, shadowRadius);
    painter.fillPath(dropped, shadow);

    const QPainterPath body = capsule(frame);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, topInk);
    fill.setColorAt(1, bottomInk);
    painter.fillPath(body, fill);

    // The gradient ends at the vertical middle. Below that its last stop, fully transparent,
    // continues, so filling the whole body still leaves the lower half as it was.
    QLinearGradient gloss(frame.topLeft(), QPointF(frame.left(), frame.center().y()));
    QColor shine(Qt::white);
    shine.setAlphaF(glossOpacity);
    gloss.setColorAt(0, shine);
    shine.setAlphaF(0);
    gloss.setColorAt(1, shine);
    painter.fillPath(body, gloss);

    QColor rim(Qt::white);
    rim.setAlphaF(rimOpacity);
    // A stroke is centred on its path, so the path moves in by half the line, 0.25, to keep the
    // rim within the capsule.
    const QRectF inside = frame.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2);
    painter.strokePath(capsule(inside), QPen(rim, rimWidth));
}

} // namespace velkin
