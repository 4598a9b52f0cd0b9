/*
 * Paints the drag tile's background from back to front: shadow, card, badge with arrow, row, and
 * the card's border last. The geometry comes from DragTileLayout and the colours from PanelInk,
 * while the radii and the shadow's measures are kept here. overhang tells the base class how far
 * the picture may reach outside the item, and paintPicture draws in the item's own coordinates.
 */
#include "Onboarding/Permissions/Views/DragTileCard.h"

#include "Core/Permissions/PanelInk.h"
#include "Core/Permissions/SettingsWindow.h"
#include "SharedUI/Colors.h"
#include "SharedUI/ShapePaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

constexpr double cardRadius = 15;
constexpr double rowRadius = 12;
constexpr double badgeSide = 28;
constexpr double badgeLeft = 13.5;
// The blur and the drop feed both paintShadow and overhang, so the margins follow when they
// change.
constexpr double shadowBlur = 10;
constexpr double shadowDrop = 3;
constexpr double shadowOpacity = 0.18;

QColor tileInk(QStringView hex, double opacity = 1)
{
    QColor colour = Colors::fromHexOrBlue(hex);
    // Replaces whatever alpha the colour had, so the opacity argument alone decides.
    colour.setAlphaF(float(opacity));
    return colour;
}

// QPainter cannot blur: the shadow is a stack of faint rounded rectangles,
// widest and faintest outside, reaching the blur's radius.
void paintShadow(QPainter& painter, const QRectF& card)
{
    constexpr int layers = 10;
    for (int layer = layers; layer >= 1; --layer) {
        // The spread is shared by both sides: the outermost layer has 10, which is 5 on each side
        // and a radius of 20, and the innermost has 1. Each layer has an opacity of 0.018, and
        // where all ten overlap they add up to about 0.17.
        const double spread = shadowBlur * layer / layers;
        const QRectF rect = card.translated(0, shadowDrop).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2);
        painter.fillPath(ShapePaths::roundedRect(rect, cardRadius + spread / 2), QColor::fromRgbF(0, 0, 0, shadowOpacity / layers));
    }
}

// An upward arrow the size of a 13-point semibold glyph, centred on `centre`.
void paintArrow(QPainter& painter, QPointF centre)
{
    QPen pen(tileInk(PanelInk::tileArrow), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(centre + QPointF(0, 5.5), centre + QPointF(0, -5.5));
    QPainterPath head;
    // The head's tip is the upper end of the shaft, so the two strokes meet in one point.
    head.moveTo(centre + QPointF(-4.5, -1));
    head.lineTo(centre + QPointF(0, -5.5));
    head.lineTo(centre + QPointF(4.5, -1));
    painter.drawPath(head);
}

} // namespace

DragTileCard::DragTileCard(QQuickItem* parent)
    : OverhangingItem(parent)
{
}

QMarginsF DragTileCard::overhang() const
{
    // The bottom needs more room because the shadow is moved down: 10 + 3 = 13, against 10 on the
    // other sides.
    return { shadowBlur, shadowBlur, shadowBlur, shadowBlur + shadowDrop };
}

void DragTileCard::paintPicture(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(QPointF(), DragTileLayout::size);
    paintShadow(painter, card);
    // The platform's translucent material under the tint, as a light wash.
    painter.fillPath(ShapePaths::roundedRect(card, cardRadius), QColor::fromRgbF(1, 1, 1, 0.9f));
    painter.fillPath(ShapePaths::roundedRect(card, cardRadius), tileInk(PanelInk::tileCard, PanelInk::tileCardOpacity));

    // Centres the badge in the band above the row: if the row began at 44, the badge would start
    // at (44 - 28) / 2 = 8.
    const QRectF badge(badgeLeft, (DragTileLayout::appRow.top() - badgeSide) / 2, badgeSide, badgeSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileInk(PanelInk::tileBadge));
    painter.drawEllipse(badge);
    paintArrow(painter, badge.center());

    const QRectF row = DragTileLayout::appRow;
    painter.fillPath(ShapePaths::roundedRect(row, rowRadius), tileInk(PanelInk::rowFill));
    // The gradient runs in the card's coordinates from the row's top to its bottom, so its stops
    // follow the row if that moves.
    QLinearGradient rim(row.topLeft(), row.bottomLeft());
    for (const PanelInk::Stop& stop : PanelInk::rowRim)
        rim.setColorAt(stop.position, tileInk(stop.hex));
    // A stroke 1 wide lies half on each side of its path. Drawing it half a point inside, with the
    // radius cut from 12 to 11.5, keeps the rim within the row's edge.
    painter.strokePath(ShapePaths::roundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), rowRadius - 0.5), QPen(QBrush(rim), 1));

    painter.strokePath(ShapePaths::roundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cardRadius - 0.5),
        QPen(tileInk(PanelInk::tileBorder), 1));
}

} // namespace velkin
