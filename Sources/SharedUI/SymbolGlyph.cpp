/*
 * Paints a named glyph from a table of drawing functions. A setter that changes the name, colour
 * or weight asks for a repaint and emits glyphChanged; paint() later looks the name up, fits the
 * glyphs' box to the item, sets the brush and calls the function it found. The helpers build
 * paths, or stroke and fill them in the brush's colour, so the table itself names no colour. The
 * transform and the brush must therefore be in place before a drawing function runs.
 */
#include "SharedUI/SymbolGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>

namespace velkin {

namespace {

// Each glyph draws in a 24 x 24 box with the painter's brush; `line` is the
// stroke for the weight.
using Draw = std::function<void(QPainter&, double line)>;

// Leaves the path open: a stroke runs from the first point to the last only, so an outline that
// must close repeats its first point. A fill closes the path by itself, so filled shapes need not
// repeat it. The list must hold at least one point, as the first is read without a check.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto point = points.begin();
    path.moveTo(*point);
    for (++point; point != points.end(); ++point)
        path.lineTo(*point);
    return path;
}

QPainterPath circle(const QPointF& centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void stroke(QPainter& painter, const QPainterPath& path, double line)
{
    // The pen takes its colour from the brush, so one setBrush() colours strokes and fills alike.
    // Round caps reach half of `line` past the end points: at 1.8, a line ending at x 4 paints out
    // to 3.1.
    painter.strokePath(path, QPen(painter.brush().color(), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Fills by the path's own rule, which is odd-even for a fresh QPainterPath: where two figures of
// one path overlap, a hole appears. Shapes that overlap are better joined with united() first, as
// "cloud.fill" does, or filled one by one.
void fill(QPainter& painter, const QPainterPath& path)
{
    painter.fillPath(path, painter.brush());
}

// A four-pointed star of radius `r` with concave sides.
void star(QPainter& painter, const QPointF& c, double r)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    // The centre is the control point of each side and pulls it inwards. With `r` 8 the middle of
    // a side lies 2 across and 2 up or down from the centre, where a straight side would pass at 4
    // and 4.
    path.quadTo(c, QPointF(c.x() + r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() + r));
    path.quadTo(c, QPointF(c.x() - r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() - r));
    fill(painter, path);
}

// A speech bubble with its tail at the lower left.
QPainterPath bubble(const QRectF& body)
{
    // The corners follow the height alone: a body 14 high gets a radius of 5.6, one 10 high gets
    // 4.
    QPainterPath path = roundedRect(body, body.height() / 2.5);
    // The tail's two upper points lie inside the body, and its tip hangs 4 below it. For the body
    // (3, 3, 18, 14) they are (6, 15) and (11, 16), with the tip at (4, 21), so a caller must
    // leave 4 free under the body.
    path.addPolygon(QPolygonF({ QPointF(body.left() + 3, body.bottom() - 2), QPointF(body.left() + 1, body.bottom() + 4),
        QPointF(body.left() + 8, body.bottom() - 1) }));
    return path.simplified();
}

// Radio arcs to the right of a centre, and to its left too with `bothSides`:
// `count` arcs growing outwards.
void waves(QPainter& painter, const QPointF& centre, int count, double line, bool bothSides)
{
    for (int arc = 1; arc <= count; ++arc) {
        // Two arcs have radii 3.5 and 7, so around x 12 they reach out to 19, and to 5 on the
        // other side.
        const double radius = 3.5 * arc;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath path;
        // Angles are in degrees, counter-clockwise from three o'clock, so 80 degrees from -40 lie
        // evenly about the right-hand side. Without the move first, arcTo() would draw a line from
        // the path's current point to the start of the arc.
        path.arcMoveTo(box, -40);
        path.arcTo(box, -40, 80);
        if (bothSides) {
            // The mirror image: 140 to 220 degrees lie evenly about 180, the left-hand side. The
            // second move keeps the two arcs apart in the one path.
            path.arcMoveTo(box, 140);
            path.arcTo(box, 140, 80);
        }
        stroke(painter, path, line);
    }
}

const std::map<QString, Draw>& glyphs()
{
    // Built on the first call and kept for the life of the program, so later paints only look
    // names up. Names match exactly, upper and lower case included. If a name were listed twice,
    // the earlier entry would stay and the later one would be dropped without a word.
    static const std::map<QString, Draw> table {
        { QStringLiteral("xmark"),
            [](QPainter& p, double line) {
                // y grows downwards, so (5, 5) is the upper left end.
                stroke(p, polyline({ { 5, 5 }, { 19, 19 } }), line);
                // A second call paints over the first where they cross, at (12, 12), so a
                // translucent colour comes out stronger there. Parts stroked as one path, as in
                // "globe", do not add up like this.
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
                for (const double y : { 6.0, 12.0, 18.0 })
                    stroke(p, polyline({ { 3, y }, { 21, y } }), line * 0.7);
                // Each knob sits on one of the rails above, sharing its y, and is 5.2 across
                // against a rail of 1.26 at weight 1. The knobs keep their size when the weight
                // changes; the rails do not.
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
                // The corner of the head is the shaft's own end point, (12, 4), so the round join
                // and the round cap fall together.
                stroke(p, polyline({ { 5, 11 }, { 12, 4 }, { 19, 11 } }), line);
            } },
        // A filled disc with the up arrow cut out of it.
        { QStringLiteral("arrow.up.circle.fill"),
            [](QPainter& p, double line) {
                QPainterPath arrow = polyline({ { 12, 17.5 }, { 12, 6.5 } });
                // addPath() keeps the head as a figure of its own; connecting it would draw a line
                // from the shaft's end to (7, 11.5).
                arrow.addPath(polyline({ { 7, 11.5 }, { 12, 6.5 }, { 17, 11.5 } }));
                // Set up like the pen in stroke(), since the stroker's own defaults are a width of
                // 1 and flat caps.
                QPainterPathStroker pen;
                pen.setWidth(line);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                // Only areas can be subtracted, so the arrow's lines are first turned into an
                // outline `line` wide. The cut is truly empty and shows what lies behind the
                // glyph, and a heavier weight widens the arrow and leaves less of the disc.
                fill(p, circle({ 12, 12 }, 11).subtracted(pen.createStroke(arrow)));
            } },
        { QStringLiteral("arrow.down"),
            [](QPainter& p, double line) {
                // "arrow.up" turned over: each y becomes 24 - y, so the head's ends go from 11 to
                // 13.
                stroke(p, polyline({ { 12, 4 }, { 12, 20 } }), line);
                stroke(p, polyline({ { 5, 13 }, { 12, 20 }, { 19, 13 } }), line);
            } },
        { QStringLiteral("arrow.up.right"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 5, 19 }, { 18, 6 } }), line);
                // The shaft runs at 45 degrees, so the legs of the head lie along the axes, each
                // 10 long.
                stroke(p, polyline({ { 8, 6 }, { 18, 6 }, { 18, 16 } }), line);
            } },
        { QStringLiteral("chevron.up"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 15 }, { 12, 8 }, { 19, 15 } }), line); } },
        { QStringLiteral("chevron.down"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 9 }, { 12, 16 }, { 19, 9 } }), line); } },
        { QStringLiteral("arrow.up.left.and.arrow.down.right"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 4, 4 }, { 10, 10 } }), line);
                // The corner of each head is the outer end of its shaft, (4, 4) here and (20, 20)
                // below, which makes the arrows point outwards.
                stroke(p, polyline({ { 4, 10 }, { 4, 4 }, { 10, 4 } }), line);
                stroke(p, polyline({ { 20, 20 }, { 14, 14 } }), line);
                stroke(p, polyline({ { 20, 14 }, { 20, 20 }, { 14, 20 } }), line);
            } },
        { QStringLiteral("arrow.down.right.and.arrow.up.left"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 4, 4 }, { 10, 10 } }), line);
                // The shafts are those of the glyph above; only the corner of the head has moved
                // to the inner end, (10, 10), and that turns the arrow inwards.
                stroke(p, polyline({ { 4, 10 }, { 10, 10 }, { 10, 4 } }), line);
                stroke(p, polyline({ { 20, 20 }, { 14, 14 } }), line);
                stroke(p, polyline({ { 20, 14 }, { 14, 14 }, { 14, 20 } }), line);
            } },
        { QStringLiteral("arrow.up.forward.square"),
            [](QPainter& p, double line) {
                // An open outline: it starts at (11, 4), goes round by the left and the bottom and
                // stops at (20, 13), leaving the upper right corner free for the arrow, whose tip
                // takes the place of that corner at (20, 4).
                stroke(p, polyline({ { 11, 4 }, { 7, 4 }, { 4, 7 }, { 4, 17 }, { 7, 20 }, { 17, 20 }, { 20, 17 }, { 20, 13 } }),
                    line);
                stroke(p, polyline({ { 11, 13 }, { 20, 4 } }), line);
                stroke(p, polyline({ { 14, 4 }, { 20, 4 }, { 20, 10 } }), line);
            } },
        { QStringLiteral("folder"),
            [](QPainter& p, double line) {
                // The last point repeats the first to close the outline, because polyline() leaves
                // it open.
                stroke(p, polyline({ { 3, 18 }, { 3, 6 }, { 9, 6 }, { 11, 8 }, { 21, 8 }, { 21, 18 }, { 3, 18 } }), line);
                stroke(p, polyline({ { 3, 11 }, { 21, 11 } }), line);
            } },
        { QStringLiteral("rectangle.on.rectangle"),
            [](QPainter& p, double line) {
                stroke(p, roundedRect(QRectF(8, 8, 13, 10), 2), line);
                // The back rectangle is drawn only where it sticks out. Its line starts on the
                // front one's top edge, at (16, 8), and ends on its left edge, at (8, 14), so no
                // hidden edge shows through the unfilled front.
                stroke(p, polyline({ { 16, 8 }, { 16, 6 }, { 3, 6 }, { 3, 14 }, { 8, 14 } }), line);
            } },
        { QStringLiteral("speaker.slash.fill"),
            [](QPainter& p, double line) {
                // The fill closes the shape down the left side, from (3, 15) back to (3, 9).
                p.fillPath(polyline({ { 3, 9 }, { 7, 9 }, { 12, 4 }, { 12, 20 }, { 7, 15 }, { 3, 15 } }), p.brush());
                stroke(p, polyline({ { 15, 9 }, { 21, 15 } }), line);
                stroke(p, polyline({ { 21, 9 }, { 15, 15 } }), line);
                stroke(p, polyline({ { 2, 3 }, { 22, 21 } }), line);
            } },
        { QStringLiteral("mic.fill"),
            [](QPainter& p, double line) {
                // A radius of 4 is half the width of 8, which makes both ends half circles.
                p.fillPath(roundedRect(QRectF(8, 2, 8, 13), 4), p.brush());
                QPainterPath cup;
                cup.moveTo(5, 11);
                // The curve does not reach its control points: its lowest point is (11 + 3 · 20 +
                // 3 · 20 + 11) / 8 = 17.75, so the stem below, starting at 18, just meets it.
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
                // The two curves meet at (12, 17), the point where the cord starts.
                body.cubicTo(18, 16, 15, 17, 12, 17);
                body.cubicTo(9, 17, 6, 16, 6, 12);
                body.closeSubpath();
                stroke(p, body, line);
                stroke(p, polyline({ { 12, 17 }, { 12, 21 } }), line);
            } },
        { QStringLiteral("square.grid.2x2"),
            [](QPainter& p, double line) {
                // The squares span 3 to 11 and 13 to 21, so their edges are 2 apart. A line of 1.8
                // leaves 0.2 clear between them, and a weight above about 1.1 closes the gap.
                for (const QPointF& corner : { QPointF(3, 3), QPointF(13, 3), QPointF(3, 13), QPointF(13, 13) })
                    stroke(p, roundedRect(QRectF(corner, QSizeF(8, 8)), 2), line);
            } },
        { QStringLiteral("globe"),
            [](QPainter& p, double line) {
                QPainterPath globe;
                globe.addEllipse(QPointF(12, 12), 9, 9);
                globe.addEllipse(QPointF(12, 12), 4, 9);
                // Starts a new figure for the equator; all three are stroked in one call, so their
                // crossings are painted once.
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
                // One line draws the sheet and its fold: from (14, 3) round the page and back to
                // that point, then down to (14, 7) and across to (18, 7) for the turned corner.
                stroke(p, polyline({ { 14, 3 }, { 6, 3 }, { 6, 21 }, { 18, 21 }, { 18, 7 }, { 14, 3 }, { 14, 7 }, { 18, 7 } }),
                    line);
            } },
        { QStringLiteral("magnifyingglass"),
            [](QPainter& p, double line) {
                QPainterPath lens;
                lens.addEllipse(QPointF(10, 10), 6.5, 6.5);
                stroke(p, lens, line);
                // The lens's rim passes about (14.6, 14.6) on this diagonal, so a handle starting
                // at (15, 15) touches it without showing inside.
                stroke(p, polyline({ { 15, 15 }, { 21, 21 } }), line);
            } },
        { QStringLiteral("info.circle"),
            [](QPainter& p, double line) {
                QPainterPath ring;
                ring.addEllipse(QPointF(12, 12), 9.5, 9.5);
                stroke(p, ring, line);
                stroke(p, polyline({ { 12, 11 }, { 12, 17 } }), line);
                QPainterPath dot;
                dot.addEllipse(QPointF(12, 7.5), 1.3, 1.3);
                p.fillPath(dot, p.brush());
            } },
        // The cog of the home views, with round teeth.
        { QStringLiteral("gearshape.rounded.fill"),
            [](QPainter& p, double) {
                // The stroke width is left unnamed here and in other filled glyphs: their look
                // does not change with the weight.
                QPainterPath gear;
                for (int tooth = 0; tooth < 8; ++tooth) {
                    QPainterPath cog;
                    cog.addRoundedRect(QRectF(10, 1.5, 4, 6), 1, 1);
                    // The steps work on the tooth from last to first: the box's centre goes to the
                    // origin, the tooth turns there, and the centre goes back to (12, 12). A turn
                    // without the shifts would swing round the corner (0, 0). Eight teeth of 45
                    // degrees fill the circle.
                    gear.addPath(QTransform().translate(12, 12).rotate(tooth * 45).translate(-12, -12).map(cog));
                }
                gear.addEllipse(QPointF(12, 12), 7.5, 7.5);
                QPainterPath hole;
                hole.addEllipse(QPointF(12, 12), 3, 3);
                p.fillPath(gear.simplified().subtracted(hole), p.brush());
            } },
        // The power sign: a ring open at the top, a bar through the gap.
        { QStringLiteral("power"),
            [](QPainter& p, double line) {
                QPainterPath ring;
                const QRectF box(4, 4.5, 16, 16);
                ring.arcMoveTo(box, 120);
                // From 120 degrees, 300 more end at 420, which is 60, so the gap spans 60 to 120
                // degrees, centred on the top. The ring's centre is (12, 12.5) and its radius 8,
                // which makes the gap 8 wide for the bar at x 12.
                ring.arcTo(box, 120, 300);
                stroke(p, ring, line);
                stroke(p, polyline({ { 12, 2.5 }, { 12, 11 } }), line);
            } },
        { QStringLiteral("pin.fill"),
            [](QPainter& p, double line) {
                p.fillPath(polyline({ { 8, 3 }, { 16, 3 }, { 15, 9 }, { 18, 14 }, { 6, 14 }, { 9, 9 } }), p.brush());
                stroke(p, polyline({ { 12, 14 }, { 12, 22 } }), line);
            } },
        { QStringLiteral("paperclip"),
            [](QPainter& p, double line) {
                QPainterPath clip;
                // One unbroken line with three bends, each narrower than the last: 8 across at the
                // bottom, 6 at the top and 4 at the inner bottom. Every straight part starts where
                // the curve before it ended.
                clip.moveTo(16, 8);
                clip.lineTo(16, 17);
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
                for (double x : { 5.0, 12.0, 19.0 }) {
                    QPainterPath dot;
                    dot.addEllipse(QPointF(x, 12), 1.8, 1.8);
                    p.fillPath(dot, p.brush());
                }
            } },
        { QStringLiteral("text.bubble"),
            [](QPainter& p, double line) {
                QPainterPath bubble = roundedRect(QRectF(3, 4, 18, 13), 3.5);
                // The tail is an open figure of its own. It leaves and rejoins the body on its
                // bottom edge, y 17, and that edge stays drawn between them.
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
                // Again only the part that sticks out is drawn, but the line stops at (16, 5) and
                // (5, 16), 3 short of the front square's edges at 8, so that the two stay apart.
                stroke(p, polyline({ { 16, 5 }, { 16, 4.5 }, { 14.5, 3 }, { 4.5, 3 }, { 3, 4.5 }, { 3, 14.5 }, { 4.5, 16 }, { 5, 16 } }),
                    line);
            } },
        { QStringLiteral("paintpalette"),
            [](QPainter& p, double line) {
                QPainterPath palette;
                palette.moveTo(12, 3);
                palette.cubicTo(6.5, 3, 3, 7, 3, 12);
                palette.cubicTo(3, 17, 7, 21, 12, 21);
                // From here to (17, 15) the outline turns inwards and makes the notch at the lower
                // right; the last curve then brings it back to its start at (12, 3).
                palette.cubicTo(13.4, 21, 14, 20.2, 14, 19.2);
                palette.cubicTo(14, 18.2, 13.2, 17.6, 13.2, 16.6);
                palette.cubicTo(13.2, 15.6, 14, 15, 15.2, 15);
                palette.lineTo(17, 15);
                palette.cubicTo(19.4, 15, 21, 13.4, 21, 11);
                palette.cubicTo(21, 6.6, 17, 3, 12, 3);
                stroke(p, palette, line);
                QPainterPath paints;
                for (const QPointF& dab : { QPointF(7.5, 12), QPointF(9, 7.8), QPointF(13.5, 6.6), QPointF(17, 9.2) })
                    paints.addEllipse(dab, 1.5, 1.5);
                // The dabs lie clear of each other, so one odd-even path fills all four.
                fill(p, paints);
            } },
        { QStringLiteral("sparkles.three"),
            [](QPainter& p, double) {
                star(p, { 10, 13 }, 8);
                star(p, { 18.5, 5.5 }, 3.5);
                star(p, { 19, 18 }, 2.5);
            } },
        { QStringLiteral("sparkles"),
            [](QPainter& p, double) {
                star(p, { 10, 13 }, 8);
                star(p, { 18.5, 5.5 }, 3.5);
            } },
        // The gear of the settings' sidebar, with square teeth.
        { QStringLiteral("gearshape.fill"),
            [](QPainter& p, double) {
                QPainterPath gear;
                for (int tooth = 0; tooth < 8; ++tooth) {
                    const double angle = tooth * M_PI / 4;
                    // Each tooth is a four-cornered shape about its angle, in radians: about 3.5
                    // wide at radius 7 and 4.2 wide at radius 10.5. Neighbouring teeth are 0.785
                    // apart and take 0.25 to each side, so they do not touch.
                    gear.addPolygon(QPolygonF({ QPointF(12 + 7 * qCos(angle - 0.25), 12 + 7 * qSin(angle - 0.25)),
                        QPointF(12 + 10.5 * qCos(angle - 0.2), 12 + 10.5 * qSin(angle - 0.2)),
                        QPointF(12 + 10.5 * qCos(angle + 0.2), 12 + 10.5 * qSin(angle + 0.2)),
                        QPointF(12 + 7 * qCos(angle + 0.25), 12 + 7 * qSin(angle + 0.25)) }));
                }
                // The disc's radius of 7.8 covers the roots of the teeth at 7, so no slit is left
                // between them. The hole must be cut last, or uniting the disc would fill it
                // again.
                gear = gear.united(circle({ 12, 12 }, 7.8)).subtracted(circle({ 12, 12 }, 3.2));
                fill(p, gear);
            } },
        { QStringLiteral("waveform"),
            [](QPainter& p, double line) {
                const double heights[] = { 4, 10, 16, 8, 12, 5 };
                // The count must match the list of heights. The bars stand at x 4 to 20, each
                // centred on y 12: the tallest, 16, runs from 4 to 20.
                for (int bar = 0; bar < 6; ++bar) {
                    const double x = 4 + bar * 3.2;
                    stroke(p, polyline({ { x, 12 - heights[bar] / 2 }, { x, 12 + heights[bar] / 2 } }), line);
                }
            } },
        { QStringLiteral("character.cursor.ibeam"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 2, 18 }, { 6.5, 6 }, { 11, 18 } }), line);
                // At y 14 the slanted sides pass x 3.5 and 9.5, so the crossbar ends just inside
                // them.
                stroke(p, polyline({ { 3.7, 14 }, { 9.3, 14 } }), line);
                stroke(p, polyline({ { 17, 4 }, { 17, 20 } }), line);
                stroke(p, polyline({ { 14.5, 4 }, { 19.5, 4 } }), line);
                stroke(p, polyline({ { 14.5, 20 }, { 19.5, 20 } }), line);
            } },
        { QStringLiteral("command"),
            [](QPainter& p, double line) {
                QPainterPath sign;
                sign.addEllipse(QPointF(7, 7), 3, 3);
                sign.addEllipse(QPointF(17, 7), 3, 3);
                sign.addEllipse(QPointF(7, 17), 3, 3);
                sign.addEllipse(QPointF(17, 17), 3, 3);
                // The rings are centred on this square's corners, so its sides run on into each
                // ring as far as the centre.
                sign.addRect(QRectF(7, 7, 10, 10));
                stroke(p, sign, line);
            } },
        { QStringLiteral("cursorarrow"),
            [](QPainter& p, double) {
                fill(p, polyline({ { 6, 3 }, { 6, 20 }, { 10, 16 }, { 13, 22 }, { 15.5, 21 }, { 12.5, 15 }, { 18, 15 } }));
            } },
        { QStringLiteral("circle.grid.2x2.fill"),
            [](QPainter& p, double) {
                // The centres are 10 apart and each disc is 8.6 across, leaving 1.4 between
                // neighbours.
                for (const QPointF& centre : { QPointF(7, 7), QPointF(17, 7), QPointF(7, 17), QPointF(17, 17) })
                    fill(p, circle(centre, 4.3));
            } },
        { QStringLiteral("puzzlepiece.extension.fill"),
            [](QPainter& p, double) {
                QPainterPath piece = roundedRect(QRectF(3, 7, 15, 14), 2);
                // Both knobs are centred 1 outside the body, whose top is at 7 and right side at
                // 18, so they stick out by 4 and still overlap it. Uniting them keeps the overlap
                // filled.
                piece = piece.united(circle({ 10.5, 6 }, 3)).united(circle({ 19, 14 }, 3));
                fill(p, piece);
            } },
        // The settings' tick, narrower than the home views' "checkmark".
        { QStringLiteral("checkmark.narrow"),
            [](QPainter& p, double line) { stroke(p, polyline({ { 5, 12.5 }, { 10, 17.5 }, { 19, 6.5 } }), line); } },
        { QStringLiteral("play.fill"),
            [](QPainter& p, double) { fill(p, polyline({ { 6, 3 }, { 20, 12 }, { 6, 21 } })); } },
        { QStringLiteral("folder.fill"),
            [](QPainter& p, double) {
                fill(p, polyline({ { 2, 5 }, { 9, 5 }, { 11, 7.5 }, { 22, 7.5 }, { 22, 19 }, { 2, 19 } }));
            } },
        { QStringLiteral("phone.bubble.fill"),
            [](QPainter& p, double) { fill(p, bubble(QRectF(3, 3, 18, 14))); } },
        { QStringLiteral("bubble.left.and.bubble.right.fill"),
            [](QPainter& p, double) {
                fill(p, bubble(QRectF(2, 3, 14, 10)));
                // The two bubbles overlap from (9, 10) to (16, 13). As separate fills in the same
                // colour they run together into one silhouette; only the left one has a tail.
                fill(p, roundedRect(QRectF(9, 10, 13, 9), 4));
            } },
        { QStringLiteral("text.bubble.fill"),
            [](QPainter& p, double) {
                // The lines of text are cut out of the bubble, so they show what lies behind the
                // glyph. A radius of 0.8 is half their height and rounds their ends fully.
                fill(p, bubble(QRectF(3, 3, 18, 14)).subtracted(roundedRect(QRectF(7, 7, 10, 1.6), 0.8))
                            .subtracted(roundedRect(QRectF(7, 11, 7, 1.6), 0.8)));
            } },
        { QStringLiteral("speaker.wave.2.fill"),
            [](QPainter& p, double line) {
                fill(p, polyline({ { 2, 9 }, { 6, 9 }, { 11, 4 }, { 11, 20 }, { 6, 15 }, { 2, 15 } }));
                waves(p, { 11, 12 }, 2, line, false);
            } },
        { QStringLiteral("tree.fill"),
            [](QPainter& p, double line) {
                fill(p, circle({ 12, 9 }, 7));
                // The trunk starts at y 14, inside the crown, which ends at 16, so no gap opens
                // between them. At weight 1 it is 1.8 · 1.4 = 2.52 wide.
                stroke(p, polyline({ { 12, 14 }, { 12, 22 } }), line * 1.4);
            } },
        { QStringLiteral("water.waves"),
            [](QPainter& p, double line) {
                for (double y : { 7.0, 12.0, 17.0 }) {
                    QPainterPath wave;
                    wave.moveTo(3, y);
                    // The crest rises three quarters of the way to its control points, 2.25 above
                    // `y`, and the trough below falls as far. The control points on either side of
                    // (12, y) lie on one line with it, so the halves join without a kink.
                    wave.cubicTo(6, y - 3, 9, y - 3, 12, y);
                    wave.cubicTo(15, y + 3, 18, y + 3, 21, y);
                    stroke(p, wave, line);
                }
            } },
        { QStringLiteral("circle.grid.cross.fill"),
            [](QPainter& p, double) {
                // Neighbouring centres are 7.5 apart and the discs 6.6 across, which leaves 0.9
                // between them.
                for (const QPointF& centre :
                    { QPointF(12, 4.5), QPointF(4.5, 12), QPointF(12, 12), QPointF(19.5, 12), QPointF(12, 19.5) })
                    fill(p, circle(centre, 3.3));
            } },
        { QStringLiteral("cloud.fill"),
            [](QPainter& p, double) {
                // Both lower circles and the rounded bar end at y 19, which gives the cloud a flat
                // base; uniting the parts keeps their overlaps filled.
                fill(p, circle({ 8, 14 }, 5).united(circle({ 13, 10 }, 6)).united(circle({ 17, 14.5 }, 4.5))
                            .united(roundedRect(QRectF(4, 14, 17, 5), 2.5)));
            } },
        { QStringLiteral("music.note"),
            [](QPainter& p, double line) {
                fill(p, circle({ 8, 18 }, 3.5));
                // The stem stands just inside the note head's right edge, at 11.5, so the two
                // join.
                stroke(p, polyline({ { 11.2, 18 }, { 11.2, 3 }, { 18, 6 } }), line);
            } },
        { QStringLiteral("heart.fill"),
            [](QPainter& p, double) {
                QPainterPath heart;
                heart.moveTo(12, 21);
                heart.cubicTo(2, 14, 1, 8, 4.5, 5);
                heart.cubicTo(7.5, 2.5, 11, 4, 12, 7);
                // The right half mirrors the left, with 24 - x for each x: 11 becomes 13 and 7.5
                // becomes 16.5. A change to one half needs the same change in the other.
                heart.cubicTo(13, 4, 16.5, 2.5, 19.5, 5);
                heart.cubicTo(23, 8, 22, 14, 12, 21);
                fill(p, heart);
            } },
        { QStringLiteral("dot.radiowaves.left.and.right"),
            [](QPainter& p, double line) {
                fill(p, circle({ 12, 12 }, 2.3));
                // At weight 1 the inner arcs' inside edge is at 3.5 - 0.9 = 2.6, just clear of the
                // dot's radius of 2.3; a weight above about 1.3 makes them touch.
                waves(p, { 12, 12 }, 2, line, true);
            } },
        { QStringLiteral("leaf.fill"),
            [](QPainter& p, double) {
                QPainterPath leaf;
                leaf.moveTo(4, 20);
                leaf.cubicTo(3, 9, 10, 4, 21, 3);
                leaf.cubicTo(20, 14, 14, 20, 4, 20);
                fill(p, leaf);
            } },
        // The bare prompt of a command connector in the settings, unframed
        // unlike the home views' "terminal".
        { QStringLiteral("terminal.prompt"),
            [](QPainter& p, double line) {
                stroke(p, polyline({ { 4, 6 }, { 10, 12 }, { 4, 18 } }), line);
                stroke(p, polyline({ { 12, 18 }, { 20, 18 } }), line);
            } },
        { QStringLiteral("link"),
            [](QPainter& p, double line) {
                // Two capsules, their radius half their height, overlap between x 10.5 and 13.5
                // like links of a chain.
                stroke(p, roundedRect(QRectF(2.5, 8.5, 11, 7), 3.5), line);
                stroke(p, roundedRect(QRectF(10.5, 8.5, 11, 7), 3.5), line);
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

void SymbolGlyph::setName(const QString& name)
{
    // Setting the same value again neither repaints nor signals, which also ends a loop of
    // bindings that write it back.
    if (m_name == name)
        return;
    m_name = name;
    // Only asks for a paint; paint() runs later and reads the fields as they then stand, so
    // several changes before a frame share one repaint.
    update();
    Q_EMIT glyphChanged();
}

void SymbolGlyph::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    // A change of name, colour or weight sends this same signal, so a listener cannot tell from it
    // which one changed.
    Q_EMIT glyphChanged();
}

void SymbolGlyph::setWeight(double weight)
{
    if (m_weight == weight)
        return;
    m_weight = weight;
    update();
    Q_EMIT glyphChanged();
}

void SymbolGlyph::paint(QPainter* painter)
{
    const auto glyph = glyphs().find(m_name);
    const double side = std::min(width(), height());
    // An unknown name leaves the item blank without a warning, as does an item with no width or
    // height, which would give a scale of 0.
    if (glyph == glyphs().end() || !(side > 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scale because it is in the item's units. An item of 60 × 48 has a
    // side of 48, a shift of (6, 0) and a scale of 2, so the glyph's middle (12, 12) lands at (30,
    // 24), the item's own centre.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24, side / 24);
    painter->setBrush(m_color);
    // The width is in units of the 24 box and grows with the scale: at weight 1 and a side of 48 a
    // stroke is 3.6 wide. Weight 0 does not hide strokes, since Qt draws a pen of width 0 one
    // pixel wide.
    glyph->second(*painter, 1.8 * m_weight);
}

} // namespace velkin
