#include "Onboarding/Tour/Views/TourKeycap.h"

#include "Core/Tour/TourInk.h"
#include "Core/Tour/TourKeycaps.h"
#include "SharedUI/Colors.h"
#include "SharedUI/OutlineGlow.h"
#include "SharedUI/PinnedFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace velkin {

namespace {

std::optional<double> given(double value) { return value < 0 ? std::nullopt : std::optional(value); }

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A line of `width` along the inside of the rounded rectangle.
QPainterPath inside(const QRectF& rect, double radius, double width)
{
    const double half = width / 2;
    return rounded(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half));
}

void drawCentred(QPainter& painter, const QString& text, const QPointF& centre, const QFont& font, const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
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
    const KeycapLayout layout = TourKeycaps::layout(m_capSize, given(m_radius), given(m_glyphSize), given(m_labelSize));
    const QRectF cap(margin(), margin(), m_capSize, m_capSize);
    const QPainterPath body = rounded(cap, layout.radius);
    painter->setRenderHint(QPainter::Antialiasing);

    QColor shadow = m_held ? m_color : QColor(Qt::black);
    shadow.setAlphaF(m_held ? 0.35f : 0.3f);
    OutlineGlow::paint(*painter, body, shadow, m_held ? 6 : 2);

    if (m_held) {
        painter->fillPath(body, Colors::fromHexOrBlue(TourInk::keyHeldFill));
    } else {
        QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
        fill.setColorAt(0, Colors::fromHexOrBlue(TourInk::keyTop));
        fill.setColorAt(1, Colors::fromHexOrBlue(TourInk::keyBottom));
        painter->fillPath(body, fill);
    }
    const double edge = m_held ? 1.5 : 1;
    painter->strokePath(inside(cap, layout.radius, edge),
        QPen(m_held ? m_color : Colors::fromHexOrBlue(TourInk::keyEdge), edge));

    const QRectF highlight = cap.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient sheen(highlight.topLeft(), QPointF(highlight.left(), highlight.center().y()));
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.06f));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->strokePath(rounded(highlight, std::max(0.0, layout.radius - 1.5)), QPen(QBrush(sheen), 1));

    const double dpi = painter->device()->logicalDpiY();
    drawCentred(*painter, m_glyph, QPointF(cap.center().x(), cap.top() + layout.glyphCentreY),
        PinnedFont::make(layout.glyphSize, QFont::DemiBold, dpi),
        m_held ? m_color : Colors::fromHexOrBlue(TourInk::keyGlyph));
    if (layout.labelCentreY) {
        drawCentred(*painter, m_label, QPointF(cap.center().x(), cap.top() + *layout.labelCentreY),
            PinnedFont::make(layout.labelSize, QFont::Medium, dpi), Colors::fromHexOrBlue(TourInk::keyLabel));
    }
}

} // namespace velkin
