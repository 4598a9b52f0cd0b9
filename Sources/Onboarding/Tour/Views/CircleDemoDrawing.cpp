/*
 * Paints one frame of the circle demonstration from the item's properties alone, keeping no
 * animation state of its own. Their change signal schedules a repaint, which layers the landscape,
 * the trail, the pointer and, depending on the scene, bars or a spinner beside it. Whoever sets
 * the cursor, trail and clock drives the animation.
 */
#include "Onboarding/Tour/Views/CircleDemoDrawing.h"

#include "Core/Tour/CircleDemoCurve.h"
#include "Core/Tour/TourInk.h"
#include "Onboarding/Tour/Views/TourSymbol.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velkin {

namespace {

constexpr double cornerRadius = 12;
constexpr int trailPoints = 49;
constexpr double pointerHeight = 17;
// From the pointer's tip to its decoration's top left.
constexpr QPointF barsOffset { 17, 13 };
constexpr QPointF spinnerOffset { 17, 11 };

void fillEllipse(QPainter& painter, const QPointF& centre, const QSizeF& size, QStringView hex)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::fromHexOrBlue(hex));
    painter.drawEllipse(centre, size.width() / 2, size.height() / 2);
}

void paintPicture(QPainter& painter)
{
    painter.fillRect(QRectF(QPointF(), CircleDemoCurve::size), Colors::fromHexOrBlue(TourInk::demoPaper));
    fillEllipse(painter, CircleDemoCurve::sun, { 36, 36 }, TourInk::demoSun);
    // The hills run past the picture's edges, this one down to y = 260, and rely on the clip that
    // paint() sets.
    fillEllipse(painter, { 90, 200 }, { 260, 120 }, TourInk::demoHillBack);
    fillEllipse(painter, { 250, 215 }, { 300, 110 }, TourInk::demoHillFront);
    painter.fillRect(QRectF(70 - 3, 140 - 13, 6, 26), Colors::fromHexOrBlue(TourInk::demoTrunk));
    // Painted after the trunk to cover its top 8 points: the leaves reach down to y = 135, the
    // trunk starts at 127.
    fillEllipse(painter, { 70, 118 }, { 34, 34 }, TourInk::demoLeaves);
}

QPainterPath trail(double from, double to)
{
    QPainterPath path;
    // An empty path strokes nothing; the negation also catches a NaN bound.
    if (!(from < to))
        return path;
    for (int i = 0; i < trailPoints; ++i) {
        // Both ends are included: 49 points make 48 steps, so from 0 to 1 point 12 lies at 0.25.
        const QPointF point = CircleDemoCurve::loopPoint(from + (to - from) * i / (trailPoints - 1));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// Five bars breathing between 3 and 9 points, vertically centred on the row.
void paintBars(QPainter& painter, const QPointF& topLeft, double clock, const QColor& color)
{
    for (int i = 0; i < 5; ++i) {
        // The index shifts each bar's phase by one radian, so that they don't move in step. A 3
        // point bar starts 3 points down, a 9 point one at the top.
        const double h = 3 + 6 * (0.5 + 0.5 * std::sin(9 * clock + i));
        const QRectF bar(topLeft.x() + i * 3.5, topLeft.y() + (9 - h) / 2, 2, h);
        painter.fillPath(Capsule::path(bar), color);
    }
}

// Seven tenths of a small circle, one turn a second.
void paintSpinner(QPainter& painter, const QPointF& topLeft, double clock, const QColor& color)
{
    const QRectF circle(topLeft, QSizeF(12, 12));
    painter.save();
    painter.translate(circle.center());
    // Turns about the circle's centre; a clock of 12.25 gives 90 degrees.
    painter.rotate(std::fmod(clock, 1.0) * 360);
    painter.translate(-circle.center());
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Qt's arcs turn counter-clockwise from three o'clock, in sixteenths of a degree.
    painter.drawArc(circle.adjusted(1, 1, -1, -1), int(-0.1 * 360 * 16), int(-0.7 * 360 * 16));
    painter.restore();
}

} // namespace

CircleDemoDrawing::CircleDemoDrawing(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CircleDemoDrawing::changed, this, [this] { update(); });
}

void CircleDemoDrawing::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(), CircleDemoCurve::size), cornerRadius, cornerRadius);
    // Set before anything is painted, so the trail, pointer and decoration are cut at the rounded
    // corners too.
    painter->setClipPath(clip);
    paintPicture(*painter);

    QColor trailColor = m_color;
    trailColor.setAlphaF(0.45f);
    // Stroked as one path, so the translucent colour doesn't darken where the trail's pieces join.
    painter->strokePath(trail(m_trailStart, m_trailEnd),
        QPen(trailColor, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    TourSymbol::paintPointer(*painter, m_cursor, pointerHeight, Qt::black);
    const auto scene = CircleDemoScene(m_scene);
    if (scene == CircleDemoScene::Picture || scene == CircleDemoScene::Circling)
        paintBars(*painter, m_cursor + barsOffset, m_clock, m_color);
    else if (scene == CircleDemoScene::Thinking)
        paintSpinner(*painter, m_cursor + spinnerOffset, m_clock, m_color);
}

} // namespace velkin
