/*
 * Paints one keycap, with a single light value steering glow, fill, edge and glyph colour
 * together, so that a half-lit cap is a blend of its two looks. TourKeycaps::layout turns the
 * cap's size and the optional overrides into a radius, text sizes and text positions. Painting
 * then goes from back to front: glow, body, edge, sheen, glyph and label. The text positions count
 * from the cap's top, not the item's.
 */
#include "Onboarding/Tour/Views/TourKeycap.h"

#include "Core/Tour/TourInk.h"
#include "Core/Tour/TourKeycaps.h"
#include "SharedUI/Colors.h"
#include "SharedUI/OutlineGlow.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/ShapePaths.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace velkin {

namespace {

// The properties are plain numbers, so a negative one stands for "not set". Zero counts as a given
// value.
std::optional<double> given(double value) { return value < 0 ? std::nullopt : std::optional(value); }

// A line of `width` along the inside of the rounded rectangle.
QPainterPath inside(const QRectF& rect, double radius, double width)
{
    // A stroke straddles its path, so moving the path in by half the width keeps the whole line
    // within the rectangle. The radius shrinks by as much to keep the corners concentric, and
    // stops at 0 for nearly square ones.
    const double half = width / 2;
    return ShapePaths::roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half));
}

// `font`, made smaller where `text` would be wider than `room` in it on
// `device`.
QFont fittedFont(const QString& text, QFont font, double room, QPaintDevice* device)
{
    const double width = QFontMetricsF(font, device).horizontalAdvance(text);
    // Width grows about in step with point size: text 60 wide at 24 points gets 16 points in a
    // room of 40. The font must be sized in points, since Qt reports -1 for one sized in pixels.
    if (width > room)
        font.setPointSizeF(font.pointSizeF() * room / width);
    return font;
}

void drawCentred(QPainter& painter, const QString& text, const QPointF& centre, const QFont& font, const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
    // The box only gives the alignment something to centre in; it is larger than the default cap
    // of 84.
    painter.drawText(QRectF(centre.x() - 100, centre.y() - 50, 200, 100), Qt::AlignCenter, text);
}

} // namespace

TourKeycap::TourKeycap(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TourKeycap::changed, this, [this] { update(); });
}

void TourKeycap::paint(QPainter* painter)
{
    const KeycapLayout layout
        = TourKeycaps::layout(m_capSize, given(m_radius), given(m_glyphSize), given(m_labelSize));
    const QRectF cap(margin(), margin(), m_capSize, m_capSize);
    const QPainterPath body = ShapePaths::roundedRect(cap, layout.radius);
    painter->setRenderHint(QPainter::Antialiasing);

    const double lit = std::clamp(m_light, 0.0, 1.0);
    QColor black(Qt::black);
    black.setAlphaF(0.3f);
    // A cap that never lights (the scribble tile) has no colour of its own.
    QColor glow = m_color.isValid() ? m_color : black;
    glow.setAlphaF(0.35f);
    // The last value runs from 2 at rest to 6 when fully lit, below the 8 that margin() leaves
    // around the cap.
    OutlineGlow::paint(*painter, body, Colors::mixed(black, glow, lit), 2 + 4 * lit);

    // The dark cap's gradient flattens into the lit fill.
    const QColor heldFill = Colors::fromHexOrBlue(TourInk::keyHeldFill);
    QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
    fill.setColorAt(0, Colors::mixed(Colors::fromHexOrBlue(TourInk::keyTop), heldFill, lit));
    fill.setColorAt(1, Colors::mixed(Colors::fromHexOrBlue(TourInk::keyBottom), heldFill, lit));
    painter->fillPath(body, fill);
    // The edge thickens from 1 to 1.5 as the cap lights, growing inwards only, so the cap keeps
    // its outer size.
    const double edge = 1 + 0.5 * lit;
    painter->strokePath(inside(cap, layout.radius, edge),
        QPen(Colors::mixed(Colors::fromHexOrBlue(TourInk::keyEdge), m_color, lit), edge));

    // At rest the edge covers the outermost 1 of the cap, and this line, 1 wide and centred 1.5
    // in, covers 1 to 2, so the two meet without overlapping. It fades out by the cap's middle.
    const QRectF highlight = cap.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient sheen(highlight.topLeft(), QPointF(highlight.left(), highlight.center().y()));
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.06f));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->strokePath(ShapePaths::roundedRect(highlight, std::max(0.0, layout.radius - 1.5)), QPen(QBrush(sheen), 1));

    // Fonts are made for, and the glyph measured on, the device being painted, so the fitted width
    // holds for what is drawn.
    const double dpi = painter->device()->logicalDpiY();
    const QFont glyphFont = PinnedFont::make(layout.glyphSize, QFont::DemiBold, dpi);
    drawCentred(*painter, m_glyph, QPointF(cap.center().x(), cap.top() + layout.glyphCentreY),
        fittedFont(m_glyph, glyphFont, layout.glyphRoom, painter->device()),
        Colors::mixed(Colors::fromHexOrBlue(TourInk::keyGlyph), m_color, lit));
    // Empty when the layout has no label. Unlike the glyph, the label is not fitted to a room and
    // keeps its colour at any light.
    if (layout.labelCentreY) {
        drawCentred(*painter, m_label, QPointF(cap.center().x(), cap.top() + *layout.labelCentreY),
            PinnedFont::make(layout.labelSize, QFont::Medium, dpi), Colors::fromHexOrBlue(TourInk::keyLabel));
    }
}

} // namespace velkin
