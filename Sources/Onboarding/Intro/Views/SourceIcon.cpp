/*
 * Draws small vector icons with QPainter, without image files. For a survey answer, SourceIcon
 * turns its stored number into an AttributionSource and calls the matching helper, which draws
 * around the centre of the item. Those helpers use fixed offsets meant for a 17-point box, whereas
 * IntroSymbol works in fractions of its box and scales with it. In both classes a setter ignores
 * an equal value, and a new one asks for a repaint and emits a signal. The helpers set the pen and
 * brush they need, because the painter keeps whatever the previous drawing left.
 */
#include "Onboarding/Intro/Views/SourceIcon.h"

#include "Core/Intro/AttributionSource.h"
#include "Onboarding/Intro/Views/IntroArtwork.h"
#include "SharedUI/PinnedFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

const QColor grey(0x8E, 0x8E, 0x93);

// Round caps and joins keep line ends and corners soft. Taking a brush lets a plain colour convert
// to it implicitly.
QPen roundPen(const QBrush& brush, double width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The round caps add half the pen width at the ends: with half at 4.5 and a pen of 2, the cross
// spans 11 points.
void paintCross(QPainter& painter, QPointF c, double half, const QColor& color)
{
    painter.setPen(roundPen(color, 2));
    painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    painter.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void paintPeople(QPainter& painter, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    // The heads nearly touch, with the right one starting at 0.6 and the left one ending at -0.1.
    // The bodies overlap from -1.2 to 1.7 and merge, being the same grey.
    for (const double dx : { 3.0, -2.5 }) {
        painter.drawEllipse(c + QPointF(dx, -3), 2.4, 2.4);
        QPainterPath body;
        body.moveTo(c + QPointF(dx - 4.2, 5));
        // Both control points sit at height 0 but the curve only reaches 1.25 at its middle, which
        // leaves a gap below the head, whose lowest point is -0.6.
        body.cubicTo(c + QPointF(dx - 4.2, 0), c + QPointF(dx + 4.2, 0), c + QPointF(dx + 4.2, 5));
        body.closeSubpath();
        painter.drawPath(body);
    }
}

void paintEllipsis(QPainter& painter, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    for (const double dx : { -5.0, 0.0, 5.0 })
        painter.drawEllipse(c + QPointF(dx, 0), 1.5, 1.5);
}

void paintNote(QPainter& painter, QPointF c, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The head reaches x = 0.8, past the stem's left edge at 0, so the two shapes join without a
    // seam.
    painter.drawEllipse(c + QPointF(-2.2, 4), 3, 2.4);
    painter.drawRect(QRectF(c + QPointF(0, -6), QSizeF(1.6, 10)));
    QPainterPath flag;
    flag.moveTo(c + QPointF(1.6, -6));
    flag.cubicTo(c + QPointF(4, -5), c + QPointF(5.5, -3), c + QPointF(4.5, -0.5));
    flag.lineTo(c + QPointF(1.6, -3));
    flag.closeSubpath();
    painter.drawPath(flag);
}

void paintInstagram(QPainter& painter, const QRectF& box)
{
    // The gradient spans the whole box, so the outline, ring and dot take their colours from one
    // continuous sweep.
    QLinearGradient gradient(box.bottomLeft(), box.topRight());
    const QRgb stops[] = { 0xFEDA77, 0xF58529, 0xDD2A7B, 0x8134AF, 0x515BD4 };
    // Dividing by 4.0 keeps the fraction: the stops fall at 0, 0.25, 0.5, 0.75 and 1.
    // QColor::fromRgb ignores the alpha byte, so these values without one still give opaque
    // colours.
    for (int i = 0; i < 5; ++i)
        gradient.setColorAt(i / 4.0, QColor::fromRgb(stops[i]));
    const QPointF c = box.center();
    painter.setPen(QPen(QBrush(gradient), 1.8));
    painter.setBrush(Qt::NoBrush);
    // Half of the 1.8 stroke falls outside the path, so the outline measures 15 points across, 1
    // point inside a 17-point box.
    painter.drawRoundedRect(QRectF(c - QPointF(6.6, 6.6), QSizeF(13.2, 13.2)), 4.1, 4.1);
    painter.drawEllipse(c, 2.6, 2.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(gradient));
    painter.drawEllipse(c + QPointF(4, -4), 1, 1);
}

void paintYouTube(QPainter& painter, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0, 0));
    painter.drawRoundedRect(QRectF(c - QPointF(8.5, 6), QSizeF(17, 12)), 4, 4);
    // The triangle's box is centred half a point right of the middle, running from -2.25 to 3.25.
    paintPlayTriangle(painter, QRectF(c + QPointF(0.5 - 2.75, -3), QSizeF(5.5, 6)), Qt::white);
}

void paintLinkedIn(QPainter& painter, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0A, 0x66, 0xC2));
    painter.drawRoundedRect(QRectF(c - QPointF(8, 8), QSizeF(16, 16)), 3, 3);
    // Text is drawn with the pen, so the NoPen set for the badge has to be replaced first.
    painter.setPen(Qt::white);
    painter.setFont(PinnedFont::make(10.5, QFont::Black, painter.device()->logicalDpiY()));
    // The text box sits half a point higher than the badge, which lifts the letters by that much.
    painter.drawText(QRectF(c - QPointF(8, 8.5), QSizeF(16, 16)), Qt::AlignCenter, QStringLiteral("in"));
}

void paintReddit(QPainter& painter, QPointF c)
{
    const QColor orange(0xFF, 0x45, 0x00);
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    // Order matters here: the white face covers the orange disc, and the orange eyes go on top of
    // the face.
    painter.drawEllipse(c, 8.5, 8.5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(c + QPointF(0, 1.5), 5.5, 3.75);
    painter.setBrush(orange);
    for (const double dx : { -1.75, 1.75 })
        painter.drawEllipse(c + QPointF(dx, 1), 1.1, 1.1);
    painter.setBrush(Qt::white);
    painter.drawEllipse(c + QPointF(3, -5.5), 1.25, 1.25);
}

void paintKnot(QPainter& painter, QPointF c, const QColor& color)
{
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    // A rounded bar looks the same after half a turn, so three bars at 0, 60 and 120 degrees give
    // six lobes.
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(c);
        painter.rotate(60 * i);
        // The path is inset by 0.7, half the pen width, so the stroked bar measures exactly 7 by
        // 15.
        painter.drawRoundedRect(QRectF(-3.5 + 0.7, -7.5 + 0.7, 7 - 1.4, 15 - 1.4), 2.8, 2.8);
        painter.restore();
    }
}

void paintSunburst(QPainter& painter, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0x77, 0x57));
    for (int i = 0; i < 12; ++i) {
        // Saving and restoring keeps the turns from adding up; without it the second ray's 30
        // degrees would be applied on top of earlier moves.
        painter.save();
        painter.translate(c);
        painter.rotate(30 * i);
        // A ray runs from 0.75 to 8.25 points off the centre, and its corner radius is half its
        // width, so the ends are round.
        painter.drawRoundedRect(QRectF(-0.9, -4.5 - 3.75, 1.8, 7.5), 0.9, 0.9);
        painter.restore();
    }
}

} // namespace

SourceIcon::SourceIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The helpers do not scale, so a larger item gets the same small mark in its middle.
    setImplicitSize(17, 17);
}

void SourceIcon::setSource(int source)
{
    if (source == m_source)
        return;
    m_source = source;
    update();
    Q_EMIT sourceChanged();
}

void SourceIcon::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = boundingRect();
    const QPointF c = box.center();
    using S = AttributionSource;
    // A number that matches no case leaves the icon blank.
    switch (S(m_source)) {
    case S::InstagramAd:
    case S::Instagram:
        paintInstagram(*painter, box);
        break;
    case S::YoutubeAd:
    case S::Youtube:
        paintYouTube(*painter, c);
        break;
    case S::Tiktok:
        // Two coloured copies are shifted one point in opposite directions, and the white note
        // comes last, so colour shows only along its edges.
        paintNote(*painter, c + QPointF(-1, -1), QColor(0x25, 0xF4, 0xEE));
        paintNote(*painter, c + QPointF(1, 1), QColor(0xFE, 0x2C, 0x55));
        paintNote(*painter, c, Qt::white);
        break;
    case S::XTwitter:
        paintCross(*painter, c, 4.5, Qt::white);
        break;
    case S::Linkedin:
        paintLinkedIn(*painter, c);
        break;
    case S::Reddit:
        paintReddit(*painter, c);
        break;
    case S::Chatgpt:
        paintKnot(*painter, c, Qt::white);
        break;
    case S::Claude:
        paintSunburst(*painter, c);
        break;
    case S::Google:
        paintGoogleMark(*painter, QRectF(c - QPointF(7, 7), QSizeF(14, 14)));
        break;
    case S::Friend:
        paintPeople(*painter, c);
        break;
    case S::Other:
        paintEllipsis(*painter, c);
        break;
    }
}

IntroSymbol::IntroSymbol(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Both setters rely on this connection for their repaint, so they need only emit changed.
    connect(this, &IntroSymbol::changed, this, [this] { update(); });
}

void IntroSymbol::setSymbol(Symbol symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    Q_EMIT changed();
}

void IntroSymbol::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

void IntroSymbol::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = boundingRect();
    if (m_symbol == Symbol::Play) {
        // Filled, narrower than tall, centred.
        const double side = std::min(box.width(), box.height());
        // The shorter side sets the size: a 20 by 10 box gives a triangle 8.4 wide and 10 tall.
        paintPlayTriangle(*painter, QRectF(box.center() - QPointF(0.42 * side, 0.5 * side), QSizeF(0.84 * side, side)),
            m_color);
        return;
    }
    const double w = box.width();
    const double h = box.height();
    // The stroke is 16% of the shorter side but at least 1.5: a side of 17 gives 2.72, while a
    // side of 8 would give 1.28 and is raised to 1.5.
    painter->setPen(roundPen(m_color, std::max(1.5, 0.16 * std::min(w, h))));
    QPainterPath path;
    if (m_symbol == Symbol::ChevronLeft) {
        path.moveTo(box.left() + 0.7 * w, box.top() + 0.15 * h);
        path.lineTo(box.left() + 0.3 * w, box.top() + 0.5 * h);
        path.lineTo(box.left() + 0.7 * w, box.top() + 0.85 * h);
    } else {
        // Play has already returned, so this branch draws the check mark: short stroke down, long
        // stroke up.
        path.moveTo(box.left() + 0.18 * w, box.top() + 0.52 * h);
        path.lineTo(box.left() + 0.42 * w, box.top() + 0.75 * h);
        path.lineTo(box.left() + 0.82 * w, box.top() + 0.27 * h);
    }
    painter->drawPath(path);
}

} // namespace velkin
