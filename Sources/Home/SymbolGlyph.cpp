/*
 * Paints named symbols as vector shapes in a Qt Quick item, so one drawing serves at different
 * sizes, colours and stroke weights. The setters store a changed value, schedule a repaint and
 * emit one shared signal. On repaint, paint() looks the name up in a static table of drawing
 * functions, fits a 24 x 24 box into the item and runs the function found. The colour travels in
 * the painter's brush: fills use it directly and strokes copy it into their pen, so it has to be
 * set before a drawing function runs.
 */
#include "Home/SymbolGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <map>

namespace velkin {

namespace {

// Each glyph draws in a 24 x 24 box; `line` is the stroke for the weight.
using Draw = std::function<void(QPainter&, double line)>;

// Needs at least one point, because the first is read before the loop. The path stays open: a fill
// closes it implicitly, but a stroke does not, so a closed outline has to repeat its first point.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto point = points.begin();
    path.moveTo(*point);
    for (++point; point != points.end(); ++point)
        path.lineTo(*point);
    return path;
}

void stroke(QPainter& painter, const QPainterPath& path, double line)
{
    // The round caps reach half the line width past the end points. With a line of 1.8, a stroke
    // starting at x = 2 inks from about 1.1, so points need some distance from the edge of the
    // box.
    painter.strokePath(path, QPen(painter.brush().color(), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The table is built on the first call, which C++ makes thread-safe, and is only read afterwards.
// The functions capture nothing, so all items can share them.
const std::map<QString, Draw>& glyphs()
{
    static const std::map<QString, Draw> table {
        { QStringLiteral("xmark"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 5, 5 }, { 19, 19 } }), line);
                stroke(p, polyline({ { 19, 5 }, { 5, 19 } }), line);
            } },
        { QStringLiteral("checkmark"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 4, 13 }, { 10, 19 }, { 20, 6 } }), line); } },
        { QStringLiteral("chevron.left"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 15, 4 }, { 8, 12 }, { 15, 20 } }), line); } },
        { QStringLiteral("chevron.right"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 9, 4 }, { 16, 12 }, { 9, 20 } }), line); } },
        { QStringLiteral("slider.horizontal.3"),
            [](QPainter& p, double line) {
                // The rails are thinner than the glyph's line, 1.26 for a line of 1.8, so that the
                // knobs stand out.
                for (const double y : { 6.0, 12.0, 18.0 })
                    stroke(p, polyline({ { 3, y }, { 21, y } }), line * 0.7);
                // Each knob's y has to match one of the rail heights above. Its radius is fixed,
                // so the knobs do not grow with the weight.
                for (const QPointF knob : { QPointF(15, 6), QPointF(8, 12), QPointF(13, 18) }) {
                    QPainterPath dot;
                    dot.addEllipse(knob, 2.6, 2.6);
                    p.fillPath(dot, p.brush());
                }
            } },
        { QStringLiteral("plus"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 12, 4 }, { 12, 20 } }), line);
                stroke(p, polyline({ { 4, 12 }, { 20, 12 } }), line);
            } },
        { QStringLiteral("arrow.up"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 12, 20 }, { 12, 4 } }), line);
                // The head's middle point is the shaft's end, so the two strokes meet in one tip.
                stroke(p, polyline({ { 5, 11 }, { 12, 4 }, { 19, 11 } }), line);
            } },
        { QStringLiteral("arrow.down"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 12, 4 }, { 12, 20 } }), line);
                stroke(p, polyline({ { 5, 13 }, { 12, 20 }, { 19, 13 } }), line);
            } },
        { QStringLiteral("arrow.up.right"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 5, 19 }, { 18, 6 } }), line);
                stroke(p, polyline({ { 8, 6 }, { 18, 6 }, { 18, 16 } }), line);
            } },
        { QStringLiteral("chevron.up"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 15 }, { 12, 8 }, { 19, 15 } }), line); } },
        { QStringLiteral("chevron.down"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 9 }, { 12, 16 }, { 19, 9 } }), line); } },
        { QStringLiteral("arrow.up.left.and.arrow.down.right"),
            [](QPainter& p, double line) {
                // Each arrow's head has its corner at the outer end of the diagonal, (4,4) and
                // (20,20), which makes the pair point outwards.
                stroke(p, polyline({ { 4, 4 }, { 10, 10 } }), line);
                stroke(p, polyline({ { 4, 10 }, { 4, 4 }, { 10, 4 } }), line);
                stroke(p, polyline({ { 20, 20 }, { 14, 14 } }), line);
                stroke(p, polyline({ { 20, 14 }, { 20, 20 }, { 14, 20 } }), line);
            } },
        { QStringLiteral("arrow.down.right.and.arrow.up.left"),
            [](QPainter& p, double line) {
                // The same diagonals as in the outward pair, but with the corners at the inner
                // ends, (10,10) and (14,14), so the arrows point at each other.
                stroke(p, polyline({ { 4, 4 }, { 10, 10 } }), line);
                stroke(p, polyline({ { 4, 10 }, { 10, 10 }, { 10, 4 } }), line);
                stroke(p, polyline({ { 20, 20 }, { 14, 14 } }), line);
                stroke(p, polyline({ { 20, 14 }, { 14, 14 }, { 14, 20 } }), line);
            } },
        { QStringLiteral("arrow.up.forward.square"),
            [](QPainter& p, double line) {
                // The frame is left open between (11,4) and (20,13), which leaves the upper right
                // corner free for the arrow.
                stroke(p, polyline({ { 11, 4 }, { 7, 4 }, { 4, 7 }, { 4, 17 }, { 7, 20 }, { 17, 20 }, { 20, 17 }, { 20, 13 } }),
                    line);
                stroke(p, polyline({ { 11, 13 }, { 20, 4 } }), line);
                stroke(p, polyline({ { 14, 4 }, { 20, 4 }, { 20, 10 } }), line);
            } },
        { QStringLiteral("folder"),
            [](QPainter& p, double line) {
                // The first point is repeated at the end to close the outline.
                stroke(p, polyline({ { 3, 18 }, { 3, 6 }, { 9, 6 }, { 11, 8 }, { 21, 8 }, { 21, 18 }, { 3, 18 } }), line);
                stroke(p, polyline({ { 3, 11 }, { 21, 11 } }), line);
            } },
        { QStringLiteral("rectangle.on.rectangle"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(8, 8, 13, 10), 2), line);
                // Only the visible part of the rear rectangle is drawn, from the front one's top
                // edge at (16,8) round to its left edge at (8,14). The front is not filled, so a
                // full outline would show through it.
                stroke(p, polyline({ { 16, 8 }, { 16, 6 }, { 3, 6 }, { 3, 14 }, { 8, 14 } }), line);
            } },
        { QStringLiteral("speaker.slash.fill"),
            [](QPainter& p, double line) {
                p.fillPath(polyline({ { 3, 9 }, { 7, 9 }, { 12, 4 }, { 12, 20 }, { 7, 15 }, { 3, 15 } }), p.brush());
                stroke(p, polyline({ { 15, 9 }, { 21, 15 } }), line);
                stroke(p, polyline({ { 21, 9 }, { 15, 15 } }), line);
                stroke(p, polyline({ { 2, 3 }, { 22, 21 } }), line);
            } },
        { QStringLiteral("mic.fill"),
            [](QPainter& p, double line) {
                // The radius is half the width of 8, which turns both ends into half circles.
                p.fillPath(roundedRect(QRectF(8, 2, 8, 13), 4), p.brush());
                QPainterPath cup;
                cup.moveTo(5, 11);
                // The control points lie 9 below the ends, but the curve goes down only three
                // quarters of that, to y = 17.75. The stem therefore starts at 18, within the
                // stroke.
                cup.cubicTo(5, 20, 19, 20, 19, 11);
                stroke(p, cup, line);
                stroke(p, polyline({ { 12, 18 }, { 12, 22 } }), line);
            } },
        { QStringLiteral("powerplug"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 9, 3 }, { 9, 8 } }), line);
                stroke(p, polyline({ { 15, 3 }, { 15, 8 } }), line);
                QPainterPath body;
                body.moveTo(6, 8);
                body.lineTo(18, 8);
                body.lineTo(18, 12);
                // Two mirrored curves meet at (12,17), which is also where the cord begins.
                body.cubicTo(18, 16, 15, 17, 12, 17);
                body.cubicTo(9, 17, 6, 16, 6, 12);
                // Closing adds the left side from (6,12) up to (6,8) and joins the corner there.
                body.closeSubpath();
                stroke(p, body, line);
                stroke(p, polyline({ { 12, 17 }, { 12, 21 } }), line);
            } },
        { QStringLiteral("square.grid.2x2"),
            [](QPainter& p, double line) {
                // The squares cover 3 to 11 and 13 to 21, a gap of 2. Half a line from each side
                // eats into it, so a line of 1.8 leaves 0.2 and a line of 2 or more closes it.
                for (const QPointF& corner : { QPointF(3, 3), QPointF(13, 3), QPointF(3, 13), QPointF(13, 13) })
                    stroke(p, roundedRect(QRectF(corner, QSizeF(8, 8)), 2), line);
            } },
        { QStringLiteral("globe"),
            [](QPainter& p, double line) {
                QPainterPath globe;
                globe.addEllipse(QPointF(12, 12), 9, 9);
                // The inner ellipse has the circle's height but less than half its width, so the
                // two touch at the top and bottom.
                globe.addEllipse(QPointF(12, 12), 4, 9);
                globe.moveTo(3, 12);
                globe.lineTo(21, 12);
                stroke(p, globe, line);
            } },
        { QStringLiteral("photo"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(3, 5, 18, 14), 2.5), line);
                stroke(p, polyline({ { 4, 17 }, { 10, 11 }, { 14, 15 }, { 16, 13 }, { 20, 17 } }), line);
                QPainterPath sun;
                sun.addEllipse(QPointF(16, 9), 1.6, 1.6);
                p.fillPath(sun, p.brush());
            } },
        { QStringLiteral("doc"),
            [](QPainter& p, double line) {
                // One stroke draws page and fold: after the outline returns to (14,3), it goes on
                // through (14,7) to (18,7) for the turned corner.
                stroke(p, polyline({ { 14, 3 }, { 6, 3 }, { 6, 21 }, { 18, 21 }, { 18, 7 }, { 14, 3 }, { 14, 7 }, { 18, 7 } }),
                    line);
            } },
        { QStringLiteral("chevron.down"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 9 }, { 12, 16 }, { 19, 9 } }), line); } },
        { QStringLiteral("chevron.right"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 9, 5 }, { 16, 12 }, { 9, 19 } }), line); } },
        { QStringLiteral("magnifyingglass"),
            [](QPainter& p, double line) {
                QPainterPath lens;
                lens.addEllipse(QPointF(10, 10), 6.5, 6.5);
                stroke(p, lens, line);
                // The handle starts about 7.07 from the lens centre. With a line of 1.8 the ring
                // reaches 6.5 + 0.9 = 7.4, so the two strokes join.
                stroke(p, polyline({ { 15, 15 }, { 21, 21 } }), line);
            } },
        { QStringLiteral("info.circle"),
            [](QPainter& p, double line) {
                QPainterPath ring;
                ring.addEllipse(QPointF(12, 12), 9.5, 9.5);
                stroke(p, ring, line);
                stroke(p, polyline({ { 12, 11 }, { 12, 17 } }), line);
                QPainterPath dot;
                // The dot ends at y = 8.8 and the stem's cap starts at 10.1 for a line of 1.8,
                // which keeps them apart.
                dot.addEllipse(QPointF(12, 7.5), 1.3, 1.3);
                p.fillPath(dot, p.brush());
            } },
        { QStringLiteral("gearshape.fill"),
            [](QPainter& p, double) {
                // This glyph is filled throughout, so it takes no line width and the weight does
                // not change it.
                QPainterPath gear;
                for (int tooth = 0; tooth < 8; ++tooth) {
                    QPainterPath cog;
                    // The tooth at twelve o'clock spans y 1.5 to 7.5. The disc added later reaches
                    // up to 4.5, so 3 units stick out and 3 overlap it.
                    cog.addRoundedRect(QRectF(10, 1.5, 4, 6), 1, 1);
                    // Qt applies the last call first: the tooth moves to the origin, turns and
                    // moves back, so it rotates about the box's centre. For tooth 2, at 90
                    // degrees, the top point (12,1.5) lands at (22.5,12).
                    gear.addPath(QTransform().translate(12, 12).rotate(tooth * 45).translate(-12, -12).map(cog));
                }
                gear.addEllipse(QPointF(12, 12), 7.5, 7.5);
                QPainterPath hole;
                hole.addEllipse(QPointF(12, 12), 3, 3);
                // A path fills by the odd-even rule by default, which would leave gaps where teeth
                // and disc overlap. simplified() merges them into one outline before the hole is
                // cut.
                p.fillPath(gear.simplified().subtracted(hole), p.brush());
            } },
        { QStringLiteral("pin.fill"),
            [](QPainter& p, double line) {
                p.fillPath(polyline({ { 8, 3 }, { 16, 3 }, { 15, 9 }, { 18, 14 }, { 6, 14 }, { 9, 9 } }), p.brush());
                stroke(p, polyline({ { 12, 14 }, { 12, 22 } }), line);
            } },
        { QStringLiteral("paperclip"),
            [](QPainter& p, double line) {
                QPainterPath clip;
                clip.moveTo(16, 8);
                clip.lineTo(16, 17);
                // The wire is one unbroken line that turns inwards, running at x = 16, 8, 14 and
                // 10. This outer bend is the lowest part, reaching y = 20.75.
                clip.cubicTo(16, 22, 8, 22, 8, 17);
                clip.lineTo(8, 6);
                clip.cubicTo(8, 2, 14, 2, 14, 6);
                clip.lineTo(14, 16);
                clip.cubicTo(14, 18, 10, 18, 10, 16);
                clip.lineTo(10, 8);
                stroke(p, clip, line);
            } },
        { QStringLiteral("stop.fill"),
            [](QPainter& p, double) { p.fillPath(roundedRect(QRectF(6, 6, 12, 12), 2.5), p.brush()); } },
        { QStringLiteral("keyboard"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(2, 6, 20, 13), 2.5), line);
                for (double x : { 6.0, 10.0, 14.0, 18.0 }) {
                    QPainterPath key;
                    // The keys have a fixed radius, so only the frame and the space bar follow the
                    // weight.
                    key.addEllipse(QPointF(x, 10.5), 0.9, 0.9);
                    p.fillPath(key, p.brush());
                }
                stroke(p, polyline({ { 8, 15 }, { 16, 15 } }), line);
            } },
        { QStringLiteral("terminal"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(2.5, 4, 19, 16), 3), line);
                stroke(p, polyline({ { 6.5, 9 }, { 9.5, 12 }, { 6.5, 15 } }), line);
                stroke(p, polyline({ { 12, 15 }, { 17, 15 } }), line);
            } },
        { QStringLiteral("ellipsis"),
            [](QPainter& p, double) {
                // The dots sit symmetrically about x = 12 and together span 3.2 to 20.8.
                for (double x : { 5.0, 12.0, 19.0 }) {
                    QPainterPath dot;
                    dot.addEllipse(QPointF(x, 12), 1.8, 1.8);
                    p.fillPath(dot, p.brush());
                }
            } },
        { QStringLiteral("text.bubble"),
            [](QPainter& p, double line) {
                QPainterPath bubble = roundedRect(QRectF(3, 4, 18, 13), 3.5);
                // The tail is a second subpath, so no line links it to the rectangle. It starts
                // and ends on the bottom edge, y = 4 + 13 = 17, and that edge serves as its third
                // side.
                bubble.moveTo(8, 17);
                bubble.lineTo(7, 21);
                bubble.lineTo(12, 17);
                stroke(p, bubble, line);
                stroke(p, polyline({ { 7.5, 9 }, { 16.5, 9 } }), line);
                stroke(p, polyline({ { 7.5, 12.5 }, { 13.5, 12.5 } }), line);
            } },
        { QStringLiteral("square.on.square"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(8, 8, 13, 13), 2.5), line);
                // Only the rear square's uncovered sides are drawn, with corners cut by 1.5. Both
                // ends stop at 5, three units short of the front square's edges at 8.
                stroke(p, polyline({ { 16, 5 }, { 16, 4.5 }, { 14.5, 3 }, { 4.5, 3 }, { 3, 4.5 }, { 3, 14.5 }, { 4.5, 16 }, { 5, 16 } }),
                    line);
            } },
        { QStringLiteral("paintpalette"),
            [](QPainter& p, double line) {
                QPainterPath palette;
                palette.moveTo(12, 3);
                palette.cubicTo(6.5, 3, 3, 7, 3, 12);
                palette.cubicTo(3, 17, 7, 21, 12, 21);
                // This curve and the next two cut the notch at the lower right, going in to
                // (13.2,16.6) and out again to (15.2,15). The outline then runs back to its start
                // at (12,3).
                palette.cubicTo(13.4, 21, 14, 20.2, 14, 19.2);
                palette.cubicTo(14, 18.2, 13.2, 17.6, 13.2, 16.6);
                palette.cubicTo(13.2, 15.6, 14, 15, 15.2, 15);
                palette.lineTo(17, 15);
                palette.cubicTo(19.4, 15, 21, 13.4, 21, 11);
                palette.cubicTo(21, 6.6, 17, 3, 12, 3);
                stroke(p, palette, line);
                // The dabs share one path, so they must not overlap, or the odd-even fill would
                // cut out the common part. The closest two centres are about 4.36 apart, and 3 is
                // the least that works.
                QPainterPath paints;
                for (const QPointF& dab : { QPointF(7.5, 12), QPointF(9, 7.8), QPointF(13.5, 6.6), QPointF(17, 9.2) })
                    paints.addEllipse(dab, 1.5, 1.5);
                p.fillPath(paints, p.brush());
            } },
        { QStringLiteral("sparkles"),
            [](QPainter& p, double) {
                // Each side bends towards the centre, which is its control point. With r = 8, the
                // side from the top to the right tip passes just 2 right of and 2 above the
                // centre, which gives the narrow points.
                const auto star = [&](const QPointF& c, double r) {
                    QPainterPath path;
                    path.moveTo(c.x(), c.y() - r);
                    path.quadTo(c, QPointF(c.x() + r, c.y()));
                    path.quadTo(c, QPointF(c.x(), c.y() + r));
                    path.quadTo(c, QPointF(c.x() - r, c.y()));
                    path.quadTo(c, QPointF(c.x(), c.y() - r));
                    p.fillPath(path, p.brush());
                };
                // The large star spans x 2 to 18 and y 5 to 21. Its hollow sides leave room for
                // the two small ones on the right.
                star({ 10, 13 }, 8);
                star({ 18.5, 5.5 }, 3.5);
                star({ 19, 18 }, 2.5);
            } },
    };
    return table;
}

} // namespace

SymbolGlyph::SymbolGlyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// A name without a drawing is stored as well, and the item then stays blank. update() only
// schedules the repaint.
void SymbolGlyph::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    Q_EMIT glyphChanged();
}

void SymbolGlyph::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT glyphChanged();
}

// The weight multiplies the base stroke of 1.8, so 0.5 gives 0.9 and 2 gives 3.6.
void SymbolGlyph::setWeight(double weight)
{
    if (m_weight == weight)
        return;
    m_weight = weight;
    update();
    Q_EMIT glyphChanged();
}

// Asks the table that paint() uses, so the two agree on which names can be drawn. The match is
// exact, including case.
bool SymbolGlyph::isKnown(const QString& name)
{
    return glyphs().count(name) > 0;
}

void SymbolGlyph::paint(QPainter* painter)
{
    const auto glyph = glyphs().find(m_name);
    const double side = std::min(width(), height());
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (glyph == glyphs().end() || !(side > 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The shift is in item units, so it has to come before the scaling. In a 48 x 30 item the side
    // is 30, the shift is (9,0) and the scale 1.25, which puts the box's centre (12,12) at
    // (24,15), the middle of the item.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24, side / 24);
    painter->setBrush(m_color);
    // The line width is given in box units and grows with the scale: at weight 1 and scale 1.25 it
    // comes out as 2.25.
    glyph->second(*painter, 1.8 * m_weight);
}

} // namespace velkin
