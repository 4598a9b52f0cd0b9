/*
 * Draws the highlight trail, the pointer ring and the click ring from shapes worked out
 * beforehand. On a refresh the base class calls prepare(), which rebuilds the shapes and returns
 * the area they cover, then paintAreas() if part of that area lies in the layer, then
 * inputsRefreshed(). paintLayer() reads the same stored shapes, so it needs neither the state nor
 * the time.
 */
#include "Overlay/HighlightCanvas.h"

#include "Core/Overlay/HighlightLayerRules.h"
#include "SharedUI/Colors.h"
#include "SharedUI/OutlineGlow.h"

#include <QPainter>

namespace velkin {

namespace {

constexpr double ringShadowRadius = 3;
constexpr double ringShadowOpacity = 0.35;
constexpr double clickRingOpacity = 0.9;

QRectF circleAround(QPointF centre, double diameter)
{
    return { centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter };
}

} // namespace

HighlightCanvas::HighlightCanvas(QQuickItem* parent)
    : LayerCanvas(parent)
{
}

QRectF HighlightCanvas::prepare(const BuddyState& state, quint32 displayID, const QDateTime& now)
{
    m_runs.clear();
    m_pointerRing.reset();
    m_clickRing.reset();
    // Kept aside until inputsRefreshed(), so that no signal goes out while the shapes are half
    // rebuilt.
    m_pendingAnimating =
        HighlightLayerRules::isAnimating(state.isHighlighting(), state.highlightEndedAt(), state.clickRing());

    QRectF covered;
    const QColor color = Colors::fromHexOrBlack(state.colorHex());
    const double release = HighlightLayerRules::releaseFade(state.highlightEndedAt(), now);
    // boundingRect() knows only the bare line, so half the stroke's width is added, and 1 more for
    // soft edges.
    const double reach = HighlightTrail::lineWidth / 2 + 1;
    for (const HighlightRun& run : HighlightLayerRules::runs(state.highlightSamples(), displayID, now)) {
        // Relies on a run having at least one point: first() must not be called on an empty list.
        Run drawn { QPainterPath(run.points.first()), color };
        for (qsizetype i = 1; i < run.points.size(); ++i)
            drawn.path.lineTo(run.points[i]);
        // The factors multiply: a release of 0.5 and a strength of 0.5 leave a quarter of the
        // trail's opacity.
        drawn.color.setAlphaF(float(release * run.strength * HighlightTrail::opacity));
        covered |= drawn.path.boundingRect().adjusted(-reach, -reach, reach, reach);
        m_runs.append(drawn);
    }

    if (const auto opacity = HighlightLayerRules::pointerRingOpacity(
            state.isHighlighting(), state.highlightStartedAt(), state.highlightEndedAt(),
            state.highlightCursorDisplayID(), displayID, now)) {
        m_pointerRing = Ring { circleAround(state.highlightCursor(), HighlightTrail::ringDiameter), *opacity };
        const double shadow = ringShadowRadius + 1;
        covered |= m_pointerRing->circle.adjusted(-shadow, -shadow, shadow, shadow);
    }
    // The ring is dereferenced inside, which relies on an opacity being given only when there is a
    // ring.
    if (const auto opacity = HighlightLayerRules::clickRingOpacity(state.clickRing(), displayID, now)) {
        m_clickRing = Ring { circleAround(state.clickRing()->point, HighlightLayerRules::clickRingDiameter), *opacity };
        covered |= m_clickRing->circle.adjusted(-1, -1, 1, 1);
    }
    return covered;
}

QList<QPainterPath> HighlightCanvas::paintAreas(const QRectF&) const
{
    QList<QPainterPath> areas;
    for (const Run& run : m_runs)
        areas.append(band(run.path, HighlightTrail::lineWidth / 2));
    const auto ring = [&areas](const Ring& drawn, double reach) {
        QPainterPath circle;
        circle.addEllipse(drawn.circle);
        areas.append(band(circle, reach));
    };
    // Half of the 1 wide pen plus the shadow's 3 make a reach of 3.5, to which band() adds its own
    // margin.
    if (m_pointerRing)
        ring(*m_pointerRing, 0.5 + ringShadowRadius);
    if (m_clickRing)
        ring(*m_clickRing, 0.5);
    return areas;
}

void HighlightCanvas::inputsRefreshed()
{
    if (m_animating == m_pendingAnimating)
        return;
    m_animating = m_pendingAnimating;
    Q_EMIT animatingChanged();
}

void HighlightCanvas::paintLayer(QPainter& painter)
{
    for (const Run& run : m_runs) {
        QPen pen(run.color, HighlightTrail::lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.strokePath(run.path, pen);
    }
    if (m_pointerRing) {
        painter.save();
        painter.setOpacity(m_pointerRing->opacity);
        QPainterPath circle;
        circle.addEllipse(m_pointerRing->circle);
        // The shadow goes down first, so that the white ring lies on top of it.
        OutlineGlow::paint(painter, circle, QColor::fromRgbF(0, 0, 0, float(ringShadowOpacity)), ringShadowRadius, 1);
        painter.strokePath(circle, QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.restore();
    }
    if (m_clickRing) {
        painter.save();
        painter.setOpacity(m_clickRing->opacity);
        QColor white(Qt::white);
        // This alpha multiplies with the painter's opacity: a ring faded to 0.5 shows at 0.45.
        white.setAlphaF(float(clickRingOpacity));
        painter.setPen(QPen(white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(m_clickRing->circle);
        painter.restore();
    }
}

} // namespace velkin
