/*
 * Draws one frame of the status pill from the presenter's last change and the time in `now`. No
 * timer runs here: the motion advances because whoever owns the item sets `now` again, and each
 * new time asks for a repaint. Painting and the solid areas compute the same shape from the same
 * elapsed time, so the area reported matches the black silhouette drawn. Without a presenter both
 * do nothing.
 */
#include "Home/Notch/Views/NotchStatusPill.h"

#include "Core/Notch/NotchPillIcon.h"
#include "Core/Notch/NotchShapes.h"
#include "Home/Notch/NotchPillPresenter.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/ShapePaths.h"

#include <QPainter>
#include <QRadialGradient>

namespace velkin {

namespace {

constexpr double labelSize = 11;
constexpr double labelInset = 22;
constexpr double glowRadius = 36;
// The glow's centre, this far left of the content's right end.
constexpr double glowInset = 14;

// Draws the label on one line, centred vertically and starting `labelInset` plus `shift` from the
// content's left edge. Only the left edge moves, so a positive shift places the text further
// right.
void paintLabel(QPainter& painter, const QString& label, const QRectF& content, double shift, double opacity)
{
    if (!(opacity > 0))
        return;
    painter.save();
    // Setting an opacity replaces the painter's, so the label's share is multiplied into the
    // pill's fade instead of overriding it.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setFont(PinnedFont::make(labelSize, QFont::DemiBold, painter.device()->logicalDpiY()));
    painter.setPen(Qt::white);
    painter.drawText(content.adjusted(labelInset + shift, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        label);
    painter.restore();
}

// A row of bars or dots, each centred on the row's middle line.
void paintIcon(QPainter& painter, NotchPillStyle::Icon icon, const QColor& color, double level, const QDateTime& date,
    const QPointF& centre)
{
    const auto bars = [&](const auto& heights) {
        const double count = double(heights.size());
        // Starts half the row's width left of the centre. Gaps number one fewer than bars: three
        // bars 2 wide with gaps of 1 would take 8, so the first would begin 4 to the left.
        double x = centre.x() - (count * NotchPillIcon::barWidth + (count - 1) * NotchPillIcon::barSpacing) / 2;
        for (double height : heights) {
            const QRectF bar(x, centre.y() - height / 2, NotchPillIcon::barWidth, height);
            painter.drawRoundedRect(bar, NotchPillIcon::barWidth / 2, NotchPillIcon::barWidth / 2);
            x += NotchPillIcon::barWidth + NotchPillIcon::barSpacing;
        }
    };
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    switch (icon) {
    case NotchPillStyle::Icon::Ticks:
        bars(NotchPillIcon::tickHeights(level));
        break;
    case NotchPillStyle::Icon::Waveform:
        bars(NotchPillIcon::waveHeights(date));
        break;
    case NotchPillStyle::Icon::Dots: {
        const auto opacities = NotchPillIcon::dotOpacities(date);
        // The row's width is worked out for exactly three dots and two gaps; a different number of
        // opacities would leave it off centre.
        double x = centre.x() - (3 * NotchPillIcon::dotSize + 2 * NotchPillIcon::dotSpacing) / 2;
        for (double opacity : opacities) {
            painter.save();
            painter.setOpacity(painter.opacity() * opacity);
            painter.drawEllipse(QRectF(x, centre.y() - NotchPillIcon::dotSize / 2, NotchPillIcon::dotSize,
                NotchPillIcon::dotSize));
            painter.restore();
            x += NotchPillIcon::dotSize + NotchPillIcon::dotSpacing;
        }
        break;
    }
    case NotchPillStyle::Icon::None:
        break;
    }
    painter.restore();
}

} // namespace

NotchStatusPill::NotchStatusPill(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NotchStatusPill::setPill(NotchPillPresenter* pill)
{
    if (m_pill == pill)
        return;
    // Drops every connection from the old presenter, so that its later changes no longer repaint
    // this item.
    if (m_pill)
        disconnect(m_pill, nullptr, this, nullptr);
    m_pill = pill;
    if (m_pill)
        connect(m_pill, &NotchPillPresenter::pillChanged, this, [this] { update(); });
    update();
    Q_EMIT pillChanged();
}

void NotchStatusPill::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    update();
    Q_EMIT nowChanged();
}

void NotchStatusPill::setPillSize(const QSizeF& size)
{
    if (m_pillSize == size)
        return;
    m_pillSize = size;
    // The shape function takes the ears out of the rectangle it gets, so the item must be wider
    // than the pill frame by one ear on each side.
    setImplicitSize(size.width() + 2 * NotchShapes::ear, size.height());
    update();
    Q_EMIT pillSizeChanged();
}

// In seconds, so 250 ms after the change gives 0.25. Reads the presenter without a check: callers
// must first make sure that `m_pill` is set.
double NotchStatusPill::elapsed() const
{
    const NotchPillChange& change = m_pill->change();
    // A pill that never changed is drawn as if it changed now: at rest.
    return change.changedAt.isValid() && m_now.isValid() ? change.changedAt.msecsTo(m_now) / 1000.0 : 0;
}

QPainterPath NotchStatusPill::silhouette(const NotchPillShape& shape) const
{
    // Centred in the item whatever the shape's current width, and fixed to the top edge, so the
    // pill grows and shrinks evenly on both sides and downwards.
    const QRectF body(width() / 2 - (shape.width + 2 * NotchShapes::ear) / 2, 0, shape.width + 2 * NotchShapes::ear,
        shape.height);
    return ShapePaths::painterPath(NotchShapes::earedSilhouette(body, NotchShapes::ear, NotchShapes::pillBottomRadius));
}

QList<QPainterPath> NotchStatusPill::solidAreas() const
{
    if (!m_pill)
        return {};
    const NotchPillShape shape = NotchPillCurve::shape(m_pill->change(), elapsed(), m_pillSize);
    // A fully faded pill covers nothing. Written as a negation so that an opacity that is not a
    // number also counts as none.
    if (!(shape.opacity > 0))
        return {};
    return { silhouette(shape) };
}

void NotchStatusPill::paint(QPainter* painter)
{
    if (!m_pill)
        return;
    const NotchPillChange& change = m_pill->change();
    const double elapsed = this->elapsed();
    const NotchPillShape shape = NotchPillCurve::shape(change, elapsed, m_pillSize);
    const double middle = width() / 2;

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(shape.opacity);
    const QPainterPath silhouette = this->silhouette(shape);
    painter->fillPath(silhouette, Qt::black);

    // With no style to show, the black silhouette is the whole picture.
    const std::optional<NotchPillStyle>& shown = change.shownStyle();
    if (!shown)
        return;
    // The content is laid out at its own width and the frame's full height, which can exceed the
    // silhouette while it grows or closes; the clip keeps it inside.
    painter->setClipPath(silhouette);
    painter->setOpacity(shape.opacity * NotchPillCurve::contentOpacity(change.motion, elapsed));
    const QRectF content(middle - shape.contentWidth / 2, 0, shape.contentWidth, m_pillSize.height());

    const QColor glow = Colors::fromHexOrBlue(shown->glowHex);
    const QPointF glowCentre(content.right() - glowInset, content.center().y());
    QRadialGradient gradient(glowCentre, glowRadius);
    gradient.setColorAt(0, glow);
    gradient.setColorAt(1, QColor(glow.red(), glow.green(), glow.blue(), 0));
    // The square just holds the gradient's circle. Its corners lie past the radius, where the
    // last, transparent stop continues, so no square edge shows.
    painter->fillRect(QRectF(glowCentre - QPointF(glowRadius, glowRadius), QSizeF(2 * glowRadius, 2 * glowRadius)),
        gradient);

    // Cross-fades two labels during a change. At progress 0.25 the old one has opacity 0.75 and
    // stays in place, while the new one has 0.25 and is still three quarters of `labelSlide` to
    // the side. In other motions the label keeps its place, but its opacity still follows the
    // progress.
    const double progress = NotchPillCurve::changeProgress(change.motion, elapsed);
    const bool changing = change.motion == NotchPillMotion::Change;
    if (changing && change.previousStyle)
        paintLabel(*painter, change.previousStyle->label, content, 0, 1 - progress);
    paintLabel(*painter, shown->label, content, changing ? NotchPillCurve::labelSlide * (1 - progress) : 0, progress);

    paintIcon(*painter, shown->icon, Colors::fromHexOrBlue(shown->iconHex), change.audioLevel, m_now,
        { content.right() - NotchPillIcon::inset, content.center().y() });
}

} // namespace velkin
