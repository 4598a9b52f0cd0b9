/*
 * Draws the intro's small artwork with `QPainter`: the play triangle, the Google mark, the style
 * pictures, the colour dots and the frame of a style tile. The items with properties share one
 * path: a setter stores a value that differs and emits `changed`, and a connection made in the
 * constructor turns that into a repaint, so a new property needs no update call of its own. Sizes
 * and offsets are in item units around the middle of the bounds. Within a paint method the order
 * of the calls is the stacking order.
 */
#include "Onboarding/Intro/Views/IntroArtwork.h"

#include "Core/HomeLayout/GlassButtonStyle.h"
#include "Core/Intro/IntroInk.h"
#include "Core/Motion/PlayTriangle.h"
#include "SharedUI/ChibiHead.h"
#include "SharedUI/CloudPuff.h"
#include "SharedUI/Colors.h"
#include "SharedUI/ShapePaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace velkin {

namespace {

// Replaces the colour's alpha rather than multiplying it, so a half-transparent colour given 1
// comes out opaque. Values beyond 0 to 1, as an overshooting animation may give, are clamped.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// A disc of `color` fading from `opacity` at the centre to nothing at `radius`.
void paintRadialGlow(QPainter& painter, QPointF centre, double radius, const QColor& color, double opacity)
{
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(radius > 0) || !(opacity > 0))
        return;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, withOpacity(color, opacity));
    gradient.setColorAt(1, withOpacity(color, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

// A rectangle of `size` around the middle of `bounds`. An empty `bounds` works as a plain point: a
// 20 by 20 size around `QRectF()` starts at (-10, -10).
QRectF centred(const QRectF& bounds, QSizeF size)
{
    return { bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
        size.height() };
}

// The cubic outlines of the mark's four parts on a unit square, with their
// fills; each part is a move followed by lines (one point) and curves
// (end, first control, second control).
struct MarkPart {
    // Without an alpha part; `QColor::fromRgb` ignores it and gives an opaque colour.
    QRgb fill;
    // In a curve the end point comes first, unlike the argument order of `cubicTo`.
    QList<QList<QPointF>> segments;
};

// Built at the first call and shared by every later paint.
const QList<MarkPart>& googleParts()
{
    static const QList<MarkPart> parts {
        { 0xEA4335,
            { { { 0.5, 0.19792 } }, { { 0.69188, 0.27292 }, { 0.57375, 0.19792 }, { 0.63979, 0.22333 } },
                { { 0.83458, 0.13021 } }, { { 0.5, 0 }, { 0.74792, 0.04958 }, { 0.63479, 0 } },
                { { 0.05333, 0.27542 }, { 0.30458, 0 }, { 0.13562, 0.11208 } }, { { 0.21958, 0.40437 } },
                { { 0.5, 0.19792 }, { 0.25896, 0.28583 }, { 0.36958, 0.19792 } } } },
        { 0x4285F4,
            { { { 0.97875, 0.51146 } }, { { 0.97083, 0.41667 }, { 0.97875, 0.47875 }, { 0.97562, 0.44708 } },
                { { 0.5, 0.41667 } }, { { 0.5, 0.60458 } }, { { 0.76958, 0.60458 } },
                { { 0.67, 0.75417 }, { 0.7575, 0.66625 }, { 0.7225, 0.71875 } }, { { 0.83104, 0.87917 } },
                { { 0.97875, 0.51146 }, { 0.925, 0.79208 }, { 0.97875, 0.66333 } } } },
        { 0xFBBC05,
            { { { 0.21937, 0.59562 } }, { { 0.20354, 0.5 }, { 0.20937, 0.56542 }, { 0.20354, 0.53333 } },
                { { 0.21937, 0.40437 }, { 0.20354, 0.46667 }, { 0.20917, 0.43458 } }, { { 0.05312, 0.27542 } },
                { { 0, 0.5 }, { 0.01917, 0.34292 }, { 0, 0.41917 } },
                { { 0.05333, 0.72458 }, { 0, 0.58083 }, { 0.01917, 0.65708 } }, { { 0.21937, 0.59562 } } } },
        { 0x34A853,
            { { { 0.5, 1 } }, { { 0.83104, 0.87896 }, { 0.635, 1 }, { 0.74854, 0.95562 } }, { { 0.67, 0.75396 } },
                { { 0.5, 0.80187 }, { 0.62521, 0.78417 }, { 0.5675, 0.80187 } },
                { { 0.21937, 0.59542 }, { 0.36958, 0.80187 }, { 0.25896, 0.71396 } }, { { 0.05312, 0.72437 } },
                { { 0.5, 1 }, { 0.13562, 0.88792 }, { 0.30458, 1 } } } },
    };
    return parts;
}

} // namespace

void paintPlayTriangle(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (rect.isEmpty())
        return;
    // The corner rounding follows the shorter side: a 20 by 30 rectangle gets a radius of 1.8.
    const double radius = 0.09 * std::min(rect.width(), rect.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(ShapePaths::painterPath(PlayTriangle::path(rect, radius)));
}

void paintGoogleMark(QPainter& painter, const QRectF& bounds)
{
    // The mark keeps its proportions in the largest square that fits, centred. Bounds of 30 by 20
    // at the origin give a side of 20 starting at x = 5, so the unit point (0.5, 0.5) lands on
    // (15, 10).
    const double side = std::min(bounds.width(), bounds.height());
    const QRectF square = centred(bounds, { side, side });
    const auto at = [&](QPointF unit) { return square.topLeft() + unit * side; };
    painter.setPen(Qt::NoPen);
    for (const MarkPart& part : googleParts()) {
        // The first segment is the move that starts the outline, so the loop begins at the second.
        // Every part needs at least that one point.
        QPainterPath path(at(part.segments.first().first()));
        for (qsizetype i = 1; i < part.segments.size(); ++i) {
            const QList<QPointF>& segment = part.segments[i];
            // The number of points tells a line from a curve. For a curve the stored order is
            // turned round, since `cubicTo` wants both controls before the end.
            if (segment.size() == 1)
                path.lineTo(at(segment[0]));
            else
                path.cubicTo(at(segment[1]), at(segment[2]), at(segment[0]));
        }
        path.closeSubpath();
        painter.setBrush(QColor::fromRgb(part.fill));
        painter.drawPath(path);
    }
}

BuddyGlyph::BuddyGlyph(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &BuddyGlyph::changed, this, [this] { update(); });
}

// Shared by the glyph's setters. The comparison is exact, so setting the same value again neither
// signals nor repaints, while the smallest difference does both.
template<typename T>
void BuddyGlyph::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void BuddyGlyph::setColor(const QColor& color) { set(m_color, color); }
void BuddyGlyph::setGlyphWidth(double width) { set(m_glyphWidth, width); }
void BuddyGlyph::setGlyphHeight(double height) { set(m_glyphHeight, height); }
void BuddyGlyph::setGlowRadius(double radius) { set(m_glowRadius, radius); }
void BuddyGlyph::setGlowStrength(double strength) { set(m_glowStrength, strength); }
void BuddyGlyph::setGlowPeak(double peak) { set(m_glowPeak, peak); }
void BuddyGlyph::setGlyphRotation(double degrees) { set(m_glyphRotation, degrees); }
void BuddyGlyph::setGlyphOpacity(double opacity) { set(m_glyphOpacity, opacity); }

void BuddyGlyph::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = boundingRect();
    // The glow's opacity at its centre is the peak times the strength: 0.5 and 0.6 give 0.3. It is
    // painted before the glyph's opacity is looked at, so the glow can show without the triangle.
    paintRadialGlow(*painter, bounds.center(), m_glowRadius, m_color, m_glowPeak * m_glowStrength);
    if (!(m_glyphOpacity > 0))
        return;
    painter->save();
    // Just the upper end needs a limit, as zero and below have returned already.
    painter->setOpacity(std::min(m_glyphOpacity, 1.0));
    // The origin moves to the middle before the rotation, and the triangle is then laid around
    // that origin, so it turns about its own centre instead of swinging round the item's corner.
    painter->translate(bounds.center());
    painter->rotate(m_glyphRotation);
    paintPlayTriangle(*painter, centred(QRectF(), { m_glyphWidth, m_glyphHeight }), m_color);
    painter->restore();
}

GoogleMark::GoogleMark(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void GoogleMark::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    paintGoogleMark(*painter, boundingRect());
}

StyleArt::StyleArt(QQuickItem* parent) : OverhangingItem(parent)
{
    // The head and cloud sizes in `paintPicture` are fixed numbers chosen against this size; a
    // larger item gives more room around them, not larger heads.
    setImplicitSize(146, 58);
    connect(this, &StyleArt::changed, this, [this] { redraw(); });
}

// Margins run left, top, right, bottom, so the 8 is the top one. The front head is 60 high and
// centred 2 above the middle, so its frame reaches 32 up, while half of the 58-point height is 29.
QMarginsF StyleArt::overhang() const
{
    // The front head is taller than the frame and sits above its middle.
    return { 4, 8, 4, 4 };
}

// Style 0 draws the clouds; any other number draws the heads.
void StyleArt::setStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    Q_EMIT changed();
}

void StyleArt::setEyeOpenness(double openness)
{
    if (openness == m_eyeOpenness)
        return;
    m_eyeOpenness = openness;
    Q_EMIT changed();
}

void StyleArt::paintPicture(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = boundingRect().center();
    // Each head's frame and offset from the middle; the third, in the
    // middle, is drawn last and so in front.
    const auto frame = [&](QSizeF size, QPointF offset) { return centred(QRectF(centre + offset, QSizeF()), size); };
    // Offsets are from the middle to each cloud's centre. The first, 62 by 44 at (-40, 6), spans
    // from 71 to 9 left of the middle and from 16 above it to 28 below.
    if (m_style == 0) {
        const struct {
            QRgb top, bottom;
            QSizeF size;
            QPointF offset;
        } clouds[] = {
            { 0xB4E2F7, 0x6FB4EA, { 62, 44 }, { -40, 6 } },
            { 0xC9E9A8, 0x5DBE98, { 62, 44 }, { 40, 6 } },
            { 0xF3A89C, 0xEC9A8E, { 72, 52 }, { 0, -5 } },
        };
        for (const auto& cloud : clouds)
            CloudPuff { QColor::fromRgb(cloud.top), QColor::fromRgb(cloud.bottom), m_eyeOpenness }.paint(
                painter, frame(cloud.size, cloud.offset));
        return;
    }
    const struct {
        QRgb hair, iris;
        ChibiHead::HairStyle style;
        double side;
        QPointF offset;
    } heads[] = {
        { 0x3F8FC9, 0x8FD0F5, ChibiHead::HairStyle::Bob, 54, { -42, 7 } },
        { 0x1FA07E, 0x7ED7A6, ChibiHead::HairStyle::Spiky, 54, { 42, 7 } },
        { 0xE5AD28, 0xF2C94C, ChibiHead::HairStyle::Buns, 60, { 0, -2 } },
    };
    // The frames are square, so one side length is enough for each head. All three share the same
    // eye openness and so blink together.
    for (const auto& head : heads)
        ChibiHead { QColor::fromRgb(head.hair), QColor::fromRgb(head.iris), head.style, m_eyeOpenness }.paint(
            painter, frame({ head.side, head.side }, head.offset));
}

ColourDot::ColourDot(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Just holds the glow, whose radius is 30.
    setImplicitSize(60, 60);
    connect(this, &ColourDot::changed, this, [this] { update(); });
}

void ColourDot::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

// Meant as an amount, 0 for not picked and 1 for fully picked; it drives the dot's size, the glow
// and the ring together. It is not clamped, so a value above 1 makes the dot larger still.
void ColourDot::setPick(double pick)
{
    if (pick == m_pick)
        return;
    m_pick = pick;
    Q_EMIT changed();
}

void ColourDot::setDimming(double dimming)
{
    if (dimming == m_dimming)
        return;
    m_dimming = dimming;
    Q_EMIT changed();
}

void ColourDot::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = boundingRect().center();
    // A full pick enlarges the dot by a tenth, from a radius of 13 to 14.3.
    const double scale = 1 + 0.1 * m_pick;
    if (m_pick > 0)
        paintRadialGlow(*painter, centre, 30, m_color, 0.45 * m_pick);
    const double radius = 13 * scale;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(centre, radius, radius);
    // Dimming lays black over the dot, at most three quarters opaque, rather than making the dot
    // see-through. The overlay has the same radius, so it leaves the glow around the dot as it
    // was.
    painter->setBrush(withOpacity(Qt::black, 0.75 * m_dimming));
    painter->drawEllipse(centre, radius, radius);
    if (!(m_pick > 0))
        return;
    // The ring fades in with the pick and loses up to 70 percent to dimming: a pick of 1 with full
    // dimming leaves an opacity of 0.3.
    QPen ring(withOpacity(Colors::fromHexOrBlue(IntroInk::ring), (1 - 0.7 * m_dimming) * m_pick), 1.5);
    ring.setCapStyle(Qt::FlatCap);
    painter->setPen(ring);
    // The black overlay's brush is still set and would otherwise fill the ring, covering the dot.
    painter->setBrush(Qt::NoBrush);
    // Stroked inside the 36.5-point frame.
    const double ringRadius = (36.5 - 1.5) / 2;
    // The radius is 17.5, so the 1.5-wide line runs from 16.75 to 18.25. It does not grow with the
    // pick and stays clear of the dot, which reaches 14.3 at a full pick.
    painter->drawEllipse(centre, ringRadius, ringRadius);
}

StyleTileFrame::StyleTileFrame(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &StyleTileFrame::changed, this, [this] { update(); });
}

void StyleTileFrame::setPicked(bool picked)
{
    if (picked == m_picked)
        return;
    m_picked = picked;
    Q_EMIT changed();
}

void StyleTileFrame::paint(QPainter* painter)
{
    constexpr double radius = 18;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = boundingRect();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Colors::fromHexOrBlue(m_picked ? IntroInk::tilePicked : IntroInk::tileFill));
    painter->drawRoundedRect(box, radius, radius);
    // Clears the tile's fill, which each stroke would otherwise paint again over what is there.
    painter->setBrush(Qt::NoBrush);
    // Each stroke lies inside the edge.
    const auto stroke = [&](const QBrush& brush, double width) {
        painter->setPen(QPen(brush, width));
        // A pen is centred on its path, so the path moves in by half the width. For width 2 that
        // is 1 in and a radius of 17, which puts the stroke's outer edge on the tile's own
        // 18-point corner.
        const double inset = width / 2;
        painter->drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    };
    if (!m_picked) {
        stroke(Colors::fromHexOrBlue(IntroInk::tileBorder), 1);
        return;
    }
    // Runs from the top to the bottom of the whole tile, so the sides of the stroke shade along
    // the tile's height. The stops are the ones `GlassInk` defines, so a change there shows here
    // too.
    QLinearGradient glass(box.topLeft(), box.bottomLeft());
    for (const GlassInk::Stop& stop : GlassInk::fillStops)
        glass.setColorAt(stop.position, Colors::fromHexOrBlue(stop.hex));
    stroke(glass, 2);
    // Drawn after the glass stroke, because both start at the tile's edge: this line covers the
    // outer 0.5 of the 2 points of glass.
    stroke(Colors::fromHexOrBlue(GlassInk::outlineHex), 0.5);
}

} // namespace velkin
