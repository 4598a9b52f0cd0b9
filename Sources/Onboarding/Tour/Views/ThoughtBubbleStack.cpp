/*
 * Paints the interview's thought bubbles from the model at the time `now`, and separately works
 * out where the lines come to rest. paint() goes from back to front: the stack clearing away, the
 * current bubbles, then the typing bubble. Both it and updateLines() size bubbles through
 * measure() and place them through BubbleStack, whose results match the bubbles by index. A model
 * change repaints and rebuilds the lines, while a new time or motion setting only repaints, as the
 * lines depend on neither.
 */
#include "Onboarding/Tour/Views/ThoughtBubbleStack.h"

#include "Core/Tour/BubbleCurve.h"
#include "Core/Tour/BubbleStack.h"
#include "Core/Tour/InterviewInk.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"
#include "SharedUI/ShapePaths.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velkin {

namespace {

constexpr double textSize = 13.5;
constexpr double textRight = 21;
constexpr QPointF typingCentre { 317.5, 359 };
constexpr double typingDot = 7;
constexpr double typingDotGap = 5;

// A colour drained of its hue by `grey`, 0 to 1, towards its own lightness.
QColor drained(const QColor& color, double grey, double opacity = 1)
{
    // The weights add up to 1, so a grey stays as it is. Pure red at a `grey` of 0.5 goes from 1,
    // 0, 0 to about 0.61, 0.11, 0.11.
    const double luma = 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF();
    const auto mix = [&](double channel) { return float(channel + (luma - channel) * grey); };
    return QColor::fromRgbF(mix(color.redF()), mix(color.greenF()), mix(color.blueF()), float(color.alphaF() * opacity));
}

QLinearGradient peachFill(const QRectF& rect, double grey)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    for (const InterviewInk::Stop& stop : InterviewInk::bubbleFill)
        fill.setColorAt(stop.position, drained(Colors::fromHexOrBlue(stop.hex), grey));
    return fill;
}

// The wedge and two circles under a bubble's bottom-left corner, pointing at
// the mascot.
void paintTail(QPainter& painter, const QRectF& body, double grey)
{
    const double h = body.bottom();
    const double x = body.left();
    // One gradient spans the whole tail, from 4 above the body's bottom to 18 below it, so wedge
    // and circles take their shade from their height.
    const QBrush fill(peachFill(QRectF(x - 15, h - 4, 32, 22), grey));
    const QColor edge = drained(Colors::fromHexOrBlue(InterviewInk::bubbleEdge), grey);
    // The wedge reaches 2 points up into the body, which is painted later and covers the overlap,
    // so no gap shows at the join.
    QPainterPath wedge(QPointF(x + 6, h - 2));
    wedge.lineTo(x + 1, h + 6);
    wedge.lineTo(x + 15, h - 2);
    wedge.closeSubpath();
    painter.fillPath(wedge, fill);
    // Left open at the top, so that no edge is drawn between tail and body.
    QPainterPath sides(QPointF(x + 6, h));
    sides.lineTo(x + 1, h + 6);
    sides.lineTo(x + 15, h);
    painter.strokePath(sides, QPen(edge, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (const TailCircle& circle : BubbleStack::tailCircles()) {
        const QPointF centre(x + circle.centre.x(), h + circle.centre.y());
        const double r = circle.diameter / 2;
        QPainterPath disc;
        disc.addEllipse(centre, r, r);
        painter.fillPath(disc, fill);
        QPainterPath ring;
        // Half the pen's width less, which keeps the outline inside the disc.
        ring.addEllipse(centre, r - 0.5, r - 0.5);
        painter.strokePath(ring, QPen(edge, 1));
    }
}

QFont bubbleFont(double logicalDpi) { return PinnedFont::make(textSize, QFont::Normal, logicalDpi); }

QSizeF measure(const QFontMetricsF& metrics, const QString& text)
{
    const double wrap = BubbleStack::maximumWidth - 2 * BubbleStack::padding;
    // The height of 1e6 stands for no limit, so only the width wraps the text.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, wrap, 1e6), Qt::TextWordWrap, text);
    // Rounding takes up small differences between the text's height and whole lines, and an empty
    // text still counts as one line.
    const int lines = std::max(1, int(std::lround(bounds.height() / metrics.lineSpacing())));
    // Text 80.3 wide gets 81, both paddings and one spare point, up to the maximum.
    const double width = std::min(std::ceil(bounds.width()) + 2 * BubbleStack::padding + 1, BubbleStack::maximumWidth);
    return { width, BubbleStack::height(lines) };
}

void paintBubble(QPainter& painter, const QFont& font, const QString& text, const QRectF& body, bool hasTail,
    const BubbleLook& look)
{
    painter.save();
    // Every part shrinks towards the body's bottom-left corner.
    painter.translate(body.bottomLeft());
    // Points pass through the last call first: the corner goes to the origin, is scaled there and
    // moved back, so it stays in place at any scale.
    painter.scale(look.scale, look.scale);
    painter.translate(-body.bottomLeft());
    painter.setOpacity(look.opacity);
    if (hasTail)
        paintTail(painter, body, look.grey);
    const QPainterPath shape = ShapePaths::roundedRect(body, BubbleStack::radius);
    painter.fillPath(shape, peachFill(body, look.grey));
    // The dark layer over the peach fades as the text appears: at a `peach` of 0.25 it has three
    // quarters of its strength and the text one quarter.
    painter.fillPath(shape, drained(Colors::fromHexOrBlue(InterviewInk::bubbleDark), look.grey, 1 - look.peach));
    // Inset by half the pen's width, so the outline stays within the body.
    painter.strokePath(ShapePaths::roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), BubbleStack::radius - 0.5),
        QPen(drained(Colors::fromHexOrBlue(InterviewInk::bubbleEdge), look.grey), 1));
    painter.setFont(font);
    painter.setPen(drained(Colors::fromHexOrBlue(InterviewInk::bubbleText), look.grey, look.peach));
    painter.drawText(QRectF(body.left() + BubbleStack::padding, body.top(), body.width() - textRight, body.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    painter.restore();
}

void paintTyping(QPainter& painter, double elapsed)
{
    const QRectF body(typingCentre.x() - BubbleStack::typingSize.width() / 2,
        typingCentre.y() - BubbleStack::typingSize.height() / 2, BubbleStack::typingSize.width(),
        BubbleStack::typingSize.height());
    paintTail(painter, body, 0);
    const QPainterPath shape = ShapePaths::roundedRect(body, BubbleStack::radius);
    painter.fillPath(shape, peachFill(body, 0));
    painter.strokePath(ShapePaths::roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), BubbleStack::radius - 0.5),
        QPen(Colors::fromHexOrBlue(InterviewInk::bubbleEdge), 1));
    // Three dots of 7 and two gaps of 5 make 31, so the row starts 15.5 left of the centre and the
    // dots stand 12 apart.
    const double row = 3 * typingDot + 2 * typingDotGap;
    for (int i = 0; i < 3; ++i) {
        // Each dot swings from dim to bright and back, a little ahead of the
        // one on its left.
        const double cycle = 1.6 * elapsed + 0.22 * i;
        // A full swing takes 1 / 1.6 = 0.625 seconds. At 0 seconds the dots have a `w` of 0, 0.22
        // and 0.44, and so alphas of 0.45, about 0.69 and about 0.93; the peak of 0.5 gives 1.
        const double f = cycle - std::trunc(cycle);
        const double w = f < 0.5 ? f : 1 - f;
        QColor dot = Colors::fromHexOrBlue(InterviewInk::typingDot);
        // A negative elapsed time makes `w` negative too, and the clamp then keeps the alpha from
        // going below 0.
        dot.setAlphaF(float(std::clamp(0.45 + 1.1 * w, 0.0, 1.0)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        const double x = body.center().x() - row / 2 + i * (typingDot + typingDotGap);
        painter.drawEllipse(QRectF(x, body.center().y() - typingDot / 2, typingDot, typingDot));
    }
}

} // namespace

ThoughtBubbleStack::ThoughtBubbleStack(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ThoughtBubbleStack::nowChanged, this, [this] { update(); });
}

void ThoughtBubbleStack::setModel(InterviewCardModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &InterviewCardModel::changed, this, [this] {
            update();
            updateLines();
        });
    }
    // Reached with a null model too, which clears the picture and the lines.
    Q_EMIT modelChanged();
    update();
    updateLines();
}

QVariantList ThoughtBubbleStack::lines() const
{
    QVariantList lines;
    for (const BubbleLine& line : m_lines)
        lines.append(QVariant::fromValue(line));
    return lines;
}

void ThoughtBubbleStack::updateLines()
{
    QList<BubbleLine> lines;
    if (m_model) {
        // At the usual resolution: where a line rests need not be told to
        // the point.
        const QFontMetricsF metrics(bubbleFont(96));
        const QList<InterviewBubble>& bubbles = m_model->bubbles();
        QList<QSizeF> sizes;
        QList<double> heights;
        for (const InterviewBubble& bubble : bubbles) {
            sizes.append(measure(metrics, bubble.text));
            heights.append(sizes.last().height());
        }
        const QList<BubbleSlot> resting = BubbleStack::layout(heights);
        for (qsizetype i = 0; i < bubbles.size(); ++i) {
            if (resting[i].isVisible)
                lines.append({ bubbles[i].text, QRectF(BubbleStack::left, resting[i].top, sizes[i].width(), resting[i].height) });
        }
    }
    // Readers of the lines are told only when the lines differ, not on every change of the model.
    if (lines == m_lines)
        return;
    m_lines = lines;
    Q_EMIT linesChanged();
}

void ThoughtBubbleStack::paint(QPainter* painter)
{
    // Every age is counted up to `now`, so there is nothing to draw without it.
    if (!m_model || !m_now.isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QFont font = bubbleFont(painter->device()->logicalDpiY());
    const QFontMetricsF metrics(font);
    const auto since = [&](const QDateTime& start) { return double(start.msecsTo(m_now)) / 1000; };

    QList<QSizeF> sizes;
    const auto measured = [&](const QList<InterviewBubble>& bubbles) {
        // Shared by both stacks: each call replaces the sizes, so one stack has to be drawn before
        // the next is measured.
        sizes.clear();
        QList<double> heights;
        for (const InterviewBubble& bubble : bubbles) {
            sizes.append(measure(metrics, bubble.text));
            heights.append(sizes.last().height());
        }
        return heights;
    };

    // The stack clearing away moves no more; a bubble that had been pushed
    // out of the column is not drawn.
    const QList<InterviewBubble>& clearingBubbles = m_model->clearingBubbles();
    const QList<BubbleSlot> laidOut = BubbleStack::layout(measured(clearingBubbles));
    const double cleared = m_model->clearStartedAt() ? since(*m_model->clearStartedAt()) : 0;
    const BubbleLook clearing = BubbleCurve::clear(cleared, m_reduceMotion);
    for (qsizetype i = 0; i < clearingBubbles.size(); ++i) {
        if (laidOut[i].isVisible) {
            const BubbleSlot& slot = laidOut[i];
            paintBubble(*painter, font, clearingBubbles[i].text,
                QRectF(BubbleStack::left, slot.top, sizes[i].width(), slot.height), slot.hasTail, clearing);
        }
    }

    // Each new bubble grows in at the bottom and pushes the others up.
    const QList<InterviewBubble>& bubbles = m_model->bubbles();
    QList<double> ages;
    for (const InterviewBubble& bubble : bubbles)
        ages.append(since(bubble.shownAt));
    const QList<BubblePlacement> places = BubbleStack::placements(measured(bubbles), ages, m_reduceMotion);
    for (qsizetype i = 0; i < bubbles.size(); ++i) {
        const BubblePlacement& place = places[i];
        if (place.opacity <= 0)
            continue;
        BubbleLook look = BubbleCurve::entry(ages[i], m_reduceMotion);
        // The entry's own fade and the place's fade multiply: 0.5 and 0.8 give 0.4.
        look.opacity *= place.opacity;
        paintBubble(*painter, font, bubbles[i].text,
            QRectF(BubbleStack::left, place.top, sizes[i].width(), place.height), place.hasTail, look);
    }

    // The typing bubble fades in and out over the newest place.
    const std::optional<double> typingChanged
        = m_model->typingChangedAt() ? std::optional(since(*m_model->typingChangedAt())) : std::nullopt;
    const double typing = BubbleCurve::typing(m_model->showsTyping(), typingChanged);
    if (typing > 0) {
        painter->save();
        painter->setOpacity(typing);
        // The seconds that drive the fade also drive the dots, so their swing starts afresh at
        // each change of typing.
        paintTyping(*painter, typingChanged.value_or(0));
        painter->restore();
    }
}

} // namespace velkin
