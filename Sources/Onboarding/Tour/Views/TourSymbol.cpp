/*
 * Draws one small symbol as vector paths scaled to the item. paint() insets the item's box, then
 * picks a helper by `m_symbol`: four helpers return a path that paint() strokes with one shared
 * pen, while the microphone, the keyboard and the pointer paint themselves because they mix filled
 * and stroked parts. The helpers that take a box place their points as fractions of it, with y
 * growing downwards. A changed property emits changed(), which leads to a repaint.
 */
#include "Onboarding/Tour/Views/TourSymbol.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace velkin {

namespace {

// Bars of the wave as fractions of the box's height, left to right.
constexpr std::array<double, 7> waveBars { 0.3, 0.6, 0.95, 0.7, 0.45, 0.8, 0.35 };

// Cuts the width into equal steps and puts an upright line in the middle of each. In a box 14 wide
// and 10 high the step is 2, the first bar stands at x = 1, and the third reaches 4.75 above and
// below the middle.
QPainterPath waveform(const QRectF& box)
{
    QPainterPath path;
    const double step = box.width() / waveBars.size();
    for (std::size_t i = 0; i < waveBars.size(); ++i) {
        const double x = box.left() + step * (double(i) + 0.5);
        const double half = box.height() * waveBars[i] / 2;
        // A new subpath for each bar; with lineTo() alone the bars would be joined into a zigzag.
        path.moveTo(x, box.center().y() - half);
        path.lineTo(x, box.center().y() + half);
    }
    return path;
}

void paintMicrophone(QPainter& painter, const QRectF& box, const QColor& color, double weight)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath capsule;
    const QRectF head(box.left() + 0.3 * w, box.top(), 0.4 * w, 0.62 * h);
    // Both radii are half the head's width, which makes the ends half circles. In a 20 by 20 box
    // the head is 8 by 12.4 and the radius 4.
    capsule.addRoundedRect(head, head.width() / 2, head.width() / 2);
    painter.fillPath(capsule, color);
    QPainterPath stand;
    stand.moveTo(box.left() + 0.12 * w, box.top() + 0.42 * h);
    // A curve whose two control points share a depth gets only three quarters of the way there:
    // 0.42 + 0.75 * 0.48 = 0.78. The stem starting at 0.79 therefore meets the arc's lowest point.
    stand.cubicTo(box.left() + 0.12 * w, box.top() + 0.9 * h, box.left() + 0.88 * w, box.top() + 0.9 * h,
        box.left() + 0.88 * w, box.top() + 0.42 * h);
    stand.moveTo(box.center().x(), box.top() + 0.79 * h);
    stand.lineTo(box.center().x(), box.bottom());
    painter.strokePath(stand, QPen(color, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The lower half mirrors the upper about the middle: 0.38 pairs with 0.62 and 0.08 with 0.92. Move
// both of a pair to keep the symbol even.
QPainterPath chevronUpDown(const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath path;
    path.moveTo(box.left() + 0.15 * w, box.top() + 0.38 * h);
    path.lineTo(box.center().x(), box.top() + 0.08 * h);
    path.lineTo(box.left() + 0.85 * w, box.top() + 0.38 * h);
    path.moveTo(box.left() + 0.15 * w, box.top() + 0.62 * h);
    path.lineTo(box.center().x(), box.top() + 0.92 * h);
    path.lineTo(box.left() + 0.85 * w, box.top() + 0.62 * h);
    return path;
}

// A looping stroke that ends in a flourish.
QPainterPath scribble(const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    const auto at = [&](double x, double y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    QPainterPath path(at(0.08, 0.7));
    path.cubicTo(at(0.2, 0.05), at(0.45, 0.05), at(0.4, 0.45));
    path.cubicTo(at(0.35, 0.85), at(0.15, 0.85), at(0.3, 0.55));
    path.cubicTo(at(0.5, 0.2), at(0.8, 0.15), at(0.72, 0.55));
    path.cubicTo(at(0.66, 0.9), at(0.85, 0.95), at(0.94, 0.62));
    return path;
}

// The classic arrow, its tip at `tip`.
QPainterPath pointer(const QPointF& tip, double height)
{
    // The arrow is laid out on a grid 17 units high, so a height of 34 doubles each coordinate.
    // Its lowest point is at 16.6, a little short of the full height.
    const double s = height / 17;
    const auto at = [&](double x, double y) { return QPointF(tip.x() + x * s, tip.y() + y * s); };
    QPainterPath path(at(0, 0));
    path.lineTo(at(0, 14.5));
    path.lineTo(at(3.6, 11.2));
    path.lineTo(at(6.1, 16.6));
    path.lineTo(at(8.4, 15.6));
    path.lineTo(at(5.9, 10.3));
    path.lineTo(at(10.6, 10.3));
    // A fill would close itself, but the stroked rim needs this last edge back to the tip.
    path.closeSubpath();
    return path;
}

// A rounded keyboard with three rows of keys, the last a space bar.
void paintKeyboard(QPainter& painter, const QRectF& box, const QColor& color, double weight)
{
    QPainterPath body;
    body.addRoundedRect(box, box.height() * 0.18, box.height() * 0.18);
    painter.strokePath(body, QPen(color, weight));
    // drawRect() uses the painter's own pen and brush, unlike strokePath() above; without a pen
    // the keys keep their exact size. The settings stay on the painter, but paint() returns
    // straight after.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double key = box.height() * 0.14;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The column centres run 0.2, 0.35, 0.5, 0.65, 0.8, even about the middle. The rows
            // sit at 0.3 and 0.52, and the space bar goes on at the same step, at 0.74.
            const double x = box.left() + box.width() * (0.2 + 0.15 * column);
            const double y = box.top() + box.height() * (0.3 + 0.22 * row);
            painter.drawRect(QRectF(x - key / 2, y - key / 2, key, key));
        }
    }
    painter.drawRect(QRectF(box.left() + box.width() * 0.3, box.top() + box.height() * 0.74 - key / 2,
        box.width() * 0.4, key));
}

QPainterPath checkCircle(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(box);
    path.moveTo(box.left() + 0.3 * box.width(), box.top() + 0.52 * box.height());
    path.lineTo(box.left() + 0.45 * box.width(), box.top() + 0.67 * box.height());
    path.lineTo(box.left() + 0.71 * box.width(), box.top() + 0.36 * box.height());
    return path;
}

} // namespace

TourSymbol::TourSymbol(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The properties write straight to their members, with no setter that could ask for a repaint,
    // so this connection does it.
    connect(this, &TourSymbol::changed, this, [this] { update(); });
}

void TourSymbol::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the stroke falls outside its path, so the box shrinks by that much to keep edge lines
    // inside the item: 0.75 on each side at the default weight of 1.5.
    const QRectF box = boundingRect().adjusted(m_weight / 2, m_weight / 2, -m_weight / 2, -m_weight / 2);
    const QPen line(m_color, m_weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // There is no default case, so that the compiler can warn when a new Symbol has no drawing.
    switch (m_symbol) {
    case Symbol::Waveform:
        painter->strokePath(waveform(box), line);
        return;
    case Symbol::Microphone:
        paintMicrophone(*painter, box, m_color, m_weight);
        return;
    case Symbol::ChevronUpDown:
        painter->strokePath(chevronUpDown(box), line);
        return;
    case Symbol::Scribble:
        painter->strokePath(scribble(box), line);
        return;
    case Symbol::Pointer:
        // Only the height sets the pointer's size. It is 10.6 / 17 of that wide, so it runs past a
        // box narrower than about 0.62 of its height.
        paintPointer(*painter, box.topLeft(), box.height(), m_color);
        return;
    case Symbol::Keyboard:
        paintKeyboard(*painter, box, m_color, m_weight);
        return;
    case Symbol::CheckCircle:
        painter->strokePath(checkCircle(box), line);
        return;
    }
}

void TourSymbol::paintPointer(QPainter& painter, const QPointF& tip, double height, const QColor& color)
{
    const QPainterPath arrow = pointer(tip, height);
    // The rim goes first and the fill then covers its inner half, leaving 0.6 of the 1.2 showing
    // outside. In the other order the white would eat into the arrow.
    painter.strokePath(arrow, QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(arrow, color);
}

} // namespace velkin
