/*
 * Turns the annotations of the shared state into outlines and captions ready to draw on one
 * display. prepare() does the geometry, refills `m_outlines` and returns the area they cover;
 * paintAreas() and paintLayer() only read that list, so they show what the last prepare() left.
 * The end of the movement waits in `m_pendingRedrawUntil` until inputsRefreshed() publishes it.
 */
#include "Overlay/AnnotationCanvas.h"

#include "Core/Annotations/OutlinePath.h"
#include "Core/Overlay/AnnotationLayerRules.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/OutlineGlow.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velkin {

namespace {

constexpr double captionCornerRadius = 6;
constexpr double captionGlowRadius = 3;
constexpr double captionGlowOpacity = 0.45;
// A caption is kept this far inside the display.
constexpr double captionMargin = 8;
// White text reads on the accent colour; on a white outline's white pill it
// would not, so that caption is written in near-black.
const QColor captionOnWhite(0x1C, 0x1C, 0x1E);

// prepare() measures with this font and paintLayer() draws with it. If the two differed, a caption
// could outgrow its pill.
QFont captionFont()
{
    QFont font(QString::fromUtf16(PinnedFont::family));
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Each polyline becomes a subpath of its own, so separate strokes are not joined. Empty ones are
// skipped because first() needs at least one point.
QPainterPath pathOf(const QList<OutlinePath::Polyline>& polylines)
{
    QPainterPath path;
    for (const OutlinePath::Polyline& line : polylines) {
        if (line.isEmpty())
            continue;
        path.moveTo(line.first());
        for (qsizetype i = 1; i < line.size(); ++i)
            path.lineTo(line[i]);
    }
    return path;
}

} // namespace

AnnotationCanvas::AnnotationCanvas(QQuickItem* parent)
    : LayerCanvas(parent)
{
}

QRectF AnnotationCanvas::prepare(const BuddyState& state, quint32 displayID, const QDateTime& now)
{
    m_outlines.clear();
    // Only noted here; inputsRefreshed() compares and announces it. No time at all is kept as a
    // null QDateTime.
    const auto until = AnnotationLayerRules::redrawUntil(state.annotationTraceStarts());
    m_pendingRedrawUntil = until.value_or(QDateTime());

    const QColor accent = Colors::fromHexOrBlack(state.colorHex());
    const QRectF layer(QPointF(), layerSize());
    const QFont font = captionFont();
    const QFontMetricsF metrics(font);
    QRectF covered;
    for (const Annotation& annotation : state.annotations()) {
        if (annotation.displayID != displayID)
            continue;
        // The same seed goes to polylines() and labelCentre() below, so the caption is placed for
        // the very outline that is drawn.
        const quint64 seed = state.annotationSeeds().value(annotation.id, AnnotationLayerRules::fallbackSeed);
        const auto start = state.annotationTraceStarts().constFind(annotation.id);
        // An annotation without a trace start is passed on as nullopt; the iterator must not be
        // dereferenced at the end of the map.
        const double elapsed = AnnotationLayerRules::elapsed(
            start != state.annotationTraceStarts().cend() ? std::optional(*start) : std::nullopt, now);
        const auto style = AnnotationLayerRules::style(annotation.ink);

        Outline outline;
        outline.stroke = annotation.ink == AnnotationInk::Accent ? accent : QColor(Qt::white);
        outline.glow = outline.stroke;
        outline.glow.setAlphaF(float(style.glowOpacity));
        outline.lineWidth = style.lineWidth;
        outline.glowRadius = style.glowRadius;
        // The shape is built whole, with no time in it, and then trimmed to the traced share, so
        // the part to be traced is the same at each tick.
        outline.path = pathOf(AnnotationLayerRules::trimmed(OutlinePath::polylines(annotation.shape, seed),
                                                             AnnotationLayerRules::traceProgress(elapsed)));
        // Half the line, the glow and one unit to spare: a line of 4 with a glow of 6 reaches 9
        // beyond the path.
        const double reach = style.lineWidth / 2 + style.glowRadius + 1;
        // An empty path has a null rectangle at the origin; widened by the reach, it would stretch
        // the covered area to the layer's corner.
        if (!outline.path.isEmpty())
            covered |= outline.path.boundingRect().adjusted(-reach, -reach, reach, reach);

        if (annotation.label) {
            // A caption never wraps; one longer than the display is cut
            // short rather than drawn off it.
            const double widest = std::max(0.0, layer.width() - 2 * captionMargin);
            // Placing works with an estimate, capped like the text: on a layer 400 wide the limit
            // is 384, so an estimate of 500 counts as 384.
            QSizeF estimate = AnnotationLayerRules::captionSizeEstimate(*annotation.label);
            estimate.setWidth(std::min(estimate.width(), widest));
            const QPointF centre = OutlinePath::labelCentre(annotation.shape, seed, estimate, layer);
            outline.caption = metrics.elidedText(*annotation.label, Qt::ElideRight,
                                                 widest - 2 * AnnotationLayerRules::captionPadding);
            // Measured after the text is cut, so the pill fits what is drawn. Where this differs
            // from the estimate, the pill grows or shrinks evenly about its centre.
            const double width = metrics.horizontalAdvance(outline.caption) + 2 * AnnotationLayerRules::captionPadding;
            outline.captionRect = QRectF(centre.x() - width / 2, centre.y() - AnnotationLayerRules::captionHeight / 2,
                                         width, AnnotationLayerRules::captionHeight);
            outline.captionText = annotation.ink == AnnotationInk::Accent ? QColor(Qt::white) : captionOnWhite;
            outline.captionOpacity = AnnotationLayerRules::captionOpacity(elapsed);
            const double glowReach = captionGlowRadius + 1;
            // Counted even while the caption is fully transparent, unlike in paintAreas(), so the
            // covered area does not jump when the caption begins to show.
            covered |= outline.captionRect.adjusted(-glowReach, -glowReach, glowReach, glowReach);
        }
        m_outlines.append(outline);
    }
    return covered;
}

QList<QPainterPath> AnnotationCanvas::paintAreas(const QRectF&) const
{
    QList<QPainterPath> areas;
    for (const Outline& outline : m_outlines) {
        if (!outline.path.isEmpty())
            areas.append(band(outline.path, outline.lineWidth / 2 + outline.glowRadius));
        if (!outline.caption.isEmpty() && outline.captionOpacity > 0) {
            QPainterPath pill;
            // The same margin as in prepare(), 3 + 1 = 4 on each side. A plain rectangle is
            // enough, as it only has to contain the rounded pill and its glow.
            pill.addRect(outline.captionRect.adjusted(
                -captionGlowRadius - 1, -captionGlowRadius - 1, captionGlowRadius + 1, captionGlowRadius + 1));
            areas.append(pill);
        }
    }
    return areas;
}

void AnnotationCanvas::inputsRefreshed()
{
    if (m_redrawUntil == m_pendingRedrawUntil)
        return;
    // Set before the signal, so that whoever reads redrawUntil() in answer gets the new time.
    m_redrawUntil = m_pendingRedrawUntil;
    Q_EMIT redrawUntilChanged();
}

void AnnotationCanvas::paintLayer(QPainter& painter)
{
    const QFont font = captionFont();
    for (const Outline& outline : m_outlines) {
        // The glow goes down first, so that the sharp line lies on top of it.
        OutlineGlow::paint(painter, outline.path, outline.glow, outline.glowRadius, outline.lineWidth);
        QPen pen(outline.stroke, outline.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.strokePath(outline.path, pen);

        if (outline.caption.isEmpty() || outline.captionOpacity <= 0)
            continue;
        // Keeps the opacity, font and pen to this caption; otherwise the next outline would be
        // drawn as faint as this caption. The skip above comes before save(), so each save() has
        // its restore().
        painter.save();
        painter.setOpacity(outline.captionOpacity);
        QPainterPath pill;
        pill.addRoundedRect(outline.captionRect, captionCornerRadius, captionCornerRadius);
        QColor glow = outline.stroke;
        // Multiplies with the painter's opacity: a caption half faded in has a glow of 0.45 * 0.5
        // = 0.225.
        glow.setAlphaF(float(captionGlowOpacity));
        OutlineGlow::paint(painter, pill, glow, captionGlowRadius);
        painter.fillPath(pill, outline.stroke);
        painter.setFont(font);
        painter.setPen(outline.captionText);
        painter.drawText(outline.captionRect, Qt::AlignCenter, outline.caption);
        painter.restore();
    }
}

} // namespace velkin
