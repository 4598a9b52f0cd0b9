/*
 * Turns a symbol's name into a drawing: a table maps each name to a function that paints it with a
 * few shared path helpers. The setters store a value and ask for a repaint; paint() then looks the
 * name up, fits the glyph's units to the item, puts the colour in the brush and passes the stroke
 * width. The helpers take their colour from that brush, so it has to be set before a glyph runs.
 * isKnown() asks the same table, so it agrees with what paint() finds.
 */
#include "SettingsPages/SettingsSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>

namespace velkin {

namespace {

// Each glyph draws in a 24 x 24 box with the painter's brush; `line` is the
// stroke for the weight.
using Draw = std::function<void(QPainter&, double line)>;

// Joins the points with straight lines in the order given. The first point is read unchecked, so
// the list must not be empty. `closed` adds the edge back to the start, which gives a stroke a
// joined corner there instead of two loose ends.
QPainterPath through(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    auto point = points.begin();
    path.moveTo(*point);
    for (++point; point != points.end(); ++point)
        path.lineTo(*point);
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath circle(const QPointF& centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The pen is built from the brush's colour, so a glyph never has to set a pen. Round caps reach
// half of `line` past each end point, which glyphs must allow for near the edge of the box.
void stroke(QPainter& painter, const QPainterPath& path, double line)
{
    painter.strokePath(path, QPen(painter.brush().color(), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void fill(QPainter& painter, const QPainterPath& path)
{
    painter.fillPath(path, painter.brush());
}

// A speech bubble with its tail at the lower left.
QPainterPath bubble(const QRectF& body)
{
    // The corner radius follows the height: a body 14 high gets 5.6, one 10 high gets 4.
    QPainterPath path = rounded(body, body.height() / 2.5);
    // Two of the tail's corners lie inside the body so that the shapes overlap. For a body at (3,
    // 3) sized 18 x 14 the tail runs (6, 15), (4, 21), (11, 16), its tip 4 below the bottom edge.
    path.addPolygon(QPolygonF({ QPointF(body.left() + 3, body.bottom() - 2), QPointF(body.left() + 1, body.bottom() + 4),
        QPointF(body.left() + 8, body.bottom() - 1) }));
    // Merges body and tail into one outline. A path fills by the odd-even rule by default, which
    // would leave their overlap as a hole.
    return path.simplified();
}

// Radio arcs either side of a centre: `count` arcs growing outwards.
void waves(QPainter& painter, const QPointF& centre, int count, double line, bool bothSides)
{
    // Radii step by 3.5, so two arcs lie at 3.5 and 7 from the centre.
    for (int arc = 1; arc <= count; ++arc) {
        const double radius = 3.5 * arc;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath path;
        // Qt measures angles anticlockwise from three o'clock, so -40 swept by 80 faces right, and
        // 140 swept by 80 faces left. Without arcMoveTo, arcTo would first draw a line from the
        // path's current point to the arc.
        path.arcMoveTo(box, -40);
        path.arcTo(box, -40, 80);
        if (bothSides) {
            path.arcMoveTo(box, 140);
            path.arcTo(box, 140, 80);
        }
        stroke(painter, path, line);
    }
}

const std::map<QString, Draw>& glyphs()
{
    // Built on the first call and only read afterwards. Every call returns the same map, which
    // lets paint() compare an iterator from one call with the end() of another.
    static const std::map<QString, Draw> table {
        { QStringLiteral("gearshape.fill"),
            [](QPainter& p, double) {
                QPainterPath gear;
                // Eight teeth, 45 degrees apart. Each has its root at radius 7, inside the disc of
                // radius 7.8 added below, so no gap shows where tooth and disc meet.
                for (int tooth = 0; tooth < 8; ++tooth) {
                    const double angle = tooth * M_PI / 4;
                    gear.addPolygon(QPolygonF({ QPointF(12 + 7 * qCos(angle - 0.25), 12 + 7 * qSin(angle - 0.25)),
                        QPointF(12 + 10.5 * qCos(angle - 0.2), 12 + 10.5 * qSin(angle - 0.2)),
                        QPointF(12 + 10.5 * qCos(angle + 0.2), 12 + 10.5 * qSin(angle + 0.2)),
                        QPointF(12 + 7 * qCos(angle + 0.25), 12 + 7 * qSin(angle + 0.25)) }));
                }
                // The hole is cut last, from the finished union; cut earlier, the disc would fill
                // it again.
                gear = gear.united(circle({ 12, 12 }, 7.8)).subtracted(circle({ 12, 12 }, 3.2));
                fill(p, gear);
            } },
        { QStringLiteral("waveform"),
            [](QPainter& p, double line) {
                const double heights[] = { 4, 10, 16, 8, 12, 5 };
                for (int bar = 0; bar < 6; ++bar) {
                    // Bars are centred on y = 12 and run from x = 4 to x = 20; the tallest, 16,
                    // spans y 4 to 20.
                    const double x = 4 + bar * 3.2;
                    stroke(p, through({ { x, 12 - heights[bar] / 2 }, { x, 12 + heights[bar] / 2 } }), line);
                }
            } },
        { QStringLiteral("mic.fill"),
            [](QPainter& p, double line) {
                fill(p, rounded(QRectF(8, 2, 8, 13), 4));
                QPainterPath cup;
                cup.moveTo(5, 11);
                // The curve doesn't reach its control points at y = 20: its lowest point is 17.75,
                // which is why the stand below starts at 18 and still touches it.
                cup.cubicTo(5, 20, 19, 20, 19, 11);
                stroke(p, cup, line);
                stroke(p, through({ { 12, 18 }, { 12, 22 } }), line);
            } },
        { QStringLiteral("character.cursor.ibeam"),
            [](QPainter& p, double line) {
                stroke(p, through({ { 2, 18 }, { 6.5, 6 }, { 11, 18 } }), line);
                // The crossbar ends just inside the legs, whose centre lines pass x = 3.5 and x =
                // 9.5 at this height.
                stroke(p, through({ { 3.7, 14 }, { 9.3, 14 } }), line);
                stroke(p, through({ { 17, 4 }, { 17, 20 } }), line);
                stroke(p, through({ { 14.5, 4 }, { 19.5, 4 } }), line);
                stroke(p, through({ { 14.5, 20 }, { 19.5, 20 } }), line);
            } },
        { QStringLiteral("command"),
            [](QPainter& p, double line) {
                QPainterPath sign;
                // The circles are centred on the square's corners and nothing is united, so the
                // stroke also shows the lines inside each circle.
                sign.addEllipse(QPointF(7, 7), 3, 3);
                sign.addEllipse(QPointF(17, 7), 3, 3);
                sign.addEllipse(QPointF(7, 17), 3, 3);
                sign.addEllipse(QPointF(17, 17), 3, 3);
                sign.addRect(QRectF(7, 7, 10, 10));
                stroke(p, sign, line);
            } },
        { QStringLiteral("cursorarrow"),
            [](QPainter& p, double) {
                fill(p, through({ { 6, 3 }, { 6, 20 }, { 10, 16 }, { 13, 22 }, { 15.5, 21 }, { 12.5, 15 }, { 18, 15 } },
                            true));
            } },
        { QStringLiteral("circle.grid.2x2.fill"),
            [](QPainter& p, double) {
                for (const QPointF& centre : { QPointF(7, 7), QPointF(17, 7), QPointF(7, 17), QPointF(17, 17) })
                    fill(p, circle(centre, 4.3));
            } },
        { QStringLiteral("puzzlepiece.extension.fill"),
            [](QPainter& p, double) {
                QPainterPath piece = rounded(QRectF(3, 7, 15, 14), 2);
                // The knobs overlap the body, so they are united with it; merely added to the
                // path, the overlaps would drop out of the fill.
                piece = piece.united(circle({ 10.5, 6 }, 3)).united(circle({ 19, 14 }, 3));
                fill(p, piece);
            } },
        { QStringLiteral("chevron.left"),
            [](QPainter& p, double line) { stroke(p, through({ { 15, 4 }, { 8, 12 }, { 15, 20 } }), line); } },
        { QStringLiteral("chevron.right"),
            [](QPainter& p, double line) { stroke(p, through({ { 9, 4 }, { 16, 12 }, { 9, 20 } }), line); } },
        { QStringLiteral("magnifyingglass"),
            [](QPainter& p, double line) {
                stroke(p, circle({ 10, 10 }, 6.5), line);
                // The handle starts about 7.1 from the lens's centre, just beyond its radius of
                // 6.5, and the width of the strokes closes the gap.
                stroke(p, through({ { 15, 15 }, { 21, 21 } }), line);
            } },
        { QStringLiteral("checkmark"),
            [](QPainter& p, double line) { stroke(p, through({ { 5, 12.5 }, { 10, 17.5 }, { 19, 6.5 } }), line); } },
        { QStringLiteral("xmark"),
            [](QPainter& p, double line) {
                stroke(p, through({ { 5, 5 }, { 19, 19 } }), line);
                stroke(p, through({ { 19, 5 }, { 5, 19 } }), line);
            } },
        { QStringLiteral("arrow.up.right"),
            [](QPainter& p, double line) {
                stroke(p, through({ { 5, 19 }, { 18, 6 } }), line);
                stroke(p, through({ { 8, 6 }, { 18, 6 }, { 18, 16 } }), line);
            } },
        { QStringLiteral("play.fill"),
            [](QPainter& p, double) { fill(p, through({ { 6, 3 }, { 20, 12 }, { 6, 21 } }, true)); } },
        { QStringLiteral("folder.fill"),
            [](QPainter& p, double) {
                fill(p, through({ { 2, 5 }, { 9, 5 }, { 11, 7.5 }, { 22, 7.5 }, { 22, 19 }, { 2, 19 } }, true));
            } },
        { QStringLiteral("phone.bubble.fill"),
            [](QPainter& p, double) { fill(p, bubble(QRectF(3, 3, 18, 14))); } },
        { QStringLiteral("bubble.left.and.bubble.right.fill"),
            [](QPainter& p, double) {
                // The two shapes overlap between x 9 and 16, so in a solid colour they read as one
                // silhouette. Only the left one has a tail.
                fill(p, bubble(QRectF(2, 3, 14, 10)));
                fill(p, rounded(QRectF(9, 10, 13, 9), 4));
            } },
        { QStringLiteral("text.bubble.fill"),
            [](QPainter& p, double) {
                // The text lines are cut out of the bubble, so whatever lies behind the item shows
                // through them.
                fill(p, bubble(QRectF(3, 3, 18, 14)).subtracted(rounded(QRectF(7, 7, 10, 1.6), 0.8))
                            .subtracted(rounded(QRectF(7, 11, 7, 1.6), 0.8)));
            } },
        { QStringLiteral("speaker.wave.2.fill"),
            [](QPainter& p, double line) {
                fill(p, through({ { 2, 9 }, { 6, 9 }, { 11, 4 }, { 11, 20 }, { 6, 15 }, { 2, 15 } }, true));
                // The arcs are centred on the cone's front edge at x = 11 and reach x = 18. The
                // left side is left out because the speaker's body is there.
                waves(p, { 11, 12 }, 2, line, false);
            } },
        { QStringLiteral("tree.fill"),
            [](QPainter& p, double line) {
                fill(p, circle({ 12, 9 }, 7));
                // The trunk starts at y = 14, inside the crown, which ends at y = 16, so the two
                // join.
                stroke(p, through({ { 12, 14 }, { 12, 22 } }), line * 1.4);
            } },
        { QStringLiteral("water.waves"),
            [](QPainter& p, double line) {
                for (double y : { 7.0, 12.0, 17.0 }) {
                    QPainterPath wave;
                    wave.moveTo(3, y);
                    // y grows downwards, so this half is the crest and the next the trough. Both
                    // have the same slope at (12, y), which keeps the join smooth.
                    wave.cubicTo(6, y - 3, 9, y - 3, 12, y);
                    wave.cubicTo(15, y + 3, 18, y + 3, 21, y);
                    stroke(p, wave, line);
                }
            } },
        { QStringLiteral("circle.grid.cross.fill"),
            [](QPainter& p, double) {
                for (const QPointF& centre :
                    { QPointF(12, 4.5), QPointF(4.5, 12), QPointF(12, 12), QPointF(19.5, 12), QPointF(12, 19.5) })
                    fill(p, circle(centre, 3.3));
            } },
        { QStringLiteral("cloud.fill"),
            [](QPainter& p, double) {
                // The three circles and the base all end at y = 19, giving the cloud a flat
                // underside.
                fill(p, circle({ 8, 14 }, 5).united(circle({ 13, 10 }, 6)).united(circle({ 17, 14.5 }, 4.5))
                            .united(rounded(QRectF(4, 14, 17, 5), 2.5)));
            } },
        { QStringLiteral("music.note"),
            [](QPainter& p, double line) {
                fill(p, circle({ 8, 18 }, 3.5));
                // The stem stands at x = 11.2, just inside the note head's right edge at 11.5.
                stroke(p, through({ { 11.2, 18 }, { 11.2, 3 }, { 18, 6 } }), line);
            } },
        { QStringLiteral("heart.fill"),
            [](QPainter& p, double) {
                QPainterPath heart;
                heart.moveTo(12, 21);
                // The left half is drawn upwards from the tip to the notch at (12, 7); the right
                // half mirrors it about x = 12 on the way back, (4.5, 5) answering (19.5, 5).
                heart.cubicTo(2, 14, 1, 8, 4.5, 5);
                heart.cubicTo(7.5, 2.5, 11, 4, 12, 7);
                heart.cubicTo(13, 4, 16.5, 2.5, 19.5, 5);
                heart.cubicTo(23, 8, 22, 14, 12, 21);
                fill(p, heart);
            } },
        { QStringLiteral("dot.radiowaves.left.and.right"),
            [](QPainter& p, double line) {
                fill(p, circle({ 12, 12 }, 2.3));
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
        { QStringLiteral("sparkles"),
            [](QPainter& p, double) {
                // A four-pointed star with its tips `r` from `c`. Taking the centre as control
                // point bends each side inwards: the first star below has tips at (10, 5), (18,
                // 13), (10, 21) and (2, 13).
                const auto star = [&](const QPointF& c, double r) {
                    QPainterPath path;
                    path.moveTo(c.x(), c.y() - r);
                    path.quadTo(c, QPointF(c.x() + r, c.y()));
                    path.quadTo(c, QPointF(c.x(), c.y() + r));
                    path.quadTo(c, QPointF(c.x() - r, c.y()));
                    path.quadTo(c, QPointF(c.x(), c.y() - r));
                    fill(p, path);
                };
                star({ 10, 13 }, 8);
                star({ 18.5, 5.5 }, 3.5);
            } },
        { QStringLiteral("square.grid.2x2"),
            [](QPainter& p, double line) {
                for (const QPointF& corner : { QPointF(3, 3), QPointF(13, 3), QPointF(3, 13), QPointF(13, 13) })
                    stroke(p, rounded(QRectF(corner, QSizeF(8, 8)), 2), line);
            } },
        { QStringLiteral("terminal"),
            [](QPainter& p, double line) {
                stroke(p, through({ { 4, 6 }, { 10, 12 }, { 4, 18 } }), line);
                stroke(p, through({ { 12, 18 }, { 20, 18 } }), line);
            } },
        { QStringLiteral("link"),
            [](QPainter& p, double line) {
                // The links are 11 wide and overlap by 3 in the middle; a radius of half their
                // height makes the ends round.
                stroke(p, rounded(QRectF(2.5, 8.5, 11, 7), 3.5), line);
                stroke(p, rounded(QRectF(10.5, 8.5, 11, 7), 3.5), line);
            } },
    };
    return table;
}

} // namespace

SettingsSymbol::SettingsSymbol(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Any name is accepted, known or not. The early return keeps an unchanged value from causing a
// repaint and re-running bindings; the signal is shared, so bindings on colour and weight re-run
// as well.
void SettingsSymbol::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    Q_EMIT symbolChanged();
}

void SettingsSymbol::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT symbolChanged();
}

// The weight is stored as given, without clamping.
void SettingsSymbol::setWeight(double weight)
{
    if (m_weight == weight)
        return;
    m_weight = weight;
    update();
    Q_EMIT symbolChanged();
}

// The match is exact, case included.
bool SettingsSymbol::isKnown(const QString& name)
{
    return glyphs().count(name) > 0;
}

void SettingsSymbol::paint(QPainter* painter)
{
    const auto glyph = glyphs().find(m_name);
    const double side = std::min(width(), height());
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (glyph == glyphs().end() || !(side > 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The offset is in item units, so it comes before the scaling. A 40 x 24 item gives a side of
    // 24, moved 8 to the right.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24, side / 24);
    painter->setBrush(m_color);
    // Widths are in glyph units and grow with the item: at weight 1 the stroke is 1.8 units, or
    // 3.6 in an item 48 across.
    glyph->second(*painter, 1.8 * m_weight);
}

} // namespace velkin
