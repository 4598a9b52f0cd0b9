/*
 * Draws blurred shapes through an image kept from one call to the next. The public paint calls
 * describe shape, colour, blur and resolution in a key, and paintShape renders anew when that key
 * differs from the last one. Rendering draws the sharp shape with a clear margin, then runs three
 * box blurs over rows and columns. One object remembers one image, so alternating two different
 * glows on it would render at every call.
 */
#include "SharedUI/Glow.h"

#include "Core/HomeLayout/MascotLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velkin {

namespace {

// Three box blurs in a row come close to a Gaussian of the given deviation.
std::array<int, 3> boxRadii(double sigma)
{
    // Box widths must be odd to have a centre pixel, so two neighbouring odd widths are mixed to
    // approach the wanted deviation. For sigma 2, ideal is about 4.12, lower becomes 3 and upper
    // 5; m is 1.5, rounded to 2, which gives radii 1, 1 and 2. Sigma 0 gives three zero radii,
    // which boxBlur skips.
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4 * lower - 4);
    const int lowerCount = int(std::lround(m));
    std::array<int, 3> radii {};
    for (int i = 0; i < passes; ++i)
        radii[std::size_t(i)] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// One box blur along rows (`horizontal`) or columns of a premultiplied image;
// outside the image counts as clear.
void boxBlur(QImage& image, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int length = horizontal ? image.width() : image.height();
    const int lines = horizontal ? image.height() : image.width();
    const int window = 2 * radius + 1;
    // Results are written back into the image, so each line is read from a copy; otherwise pixels
    // already blurred would enter later sums.
    std::vector<QRgb> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) -> QRgb* {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(line)) + i
                              : reinterpret_cast<QRgb*>(image.scanLine(i)) + line;
        };
        for (int i = 0; i < length; ++i)
            source[std::size_t(i)] = *at(i);
        std::array<int, 4> sum {};
        const auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = source[std::size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Holds all of the first window but its last pixel, which the loop adds. With radius 1,
        // pixel 0 is written from pixels -1 to 1, then -1 leaves before pixel 1 takes in 2. The
        // cost per pixel thus does not grow with the radius.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            *at(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i - radius, -1);
        }
    }
}

} // namespace

double Glow::marginOf(const Key& key)
{
    // Past three deviations the blur leaves nothing to see.
    return 3 * key.radius + key.line / 2;
}

void Glow::paint(QPainter& painter, const QRectF& ellipse, const QColor& color, double radius)
{
    // The length of the transformed x unit is the number of device pixels per point, even under
    // rotation: a scale of 2 turned by 90 degrees has m11 0 and m12 2, and still gives 2.
    const QTransform& device = painter.deviceTransform();
    paintShape(painter, ellipse, { ellipse.size(), color.rgba(), radius, std::hypot(device.m11(), device.m12()) });
}

void Glow::paintRoundedRect(QPainter& painter, const QRectF& rect, double corner, const QColor& color, double radius)
{
    const QTransform& device = painter.deviceTransform();
    // A negative corner marks an ellipse in the key, so it is raised to 0 to stay a rectangle.
    paintShape(painter, rect,
        { rect.size(), color.rgba(), radius, std::hypot(device.m11(), device.m12()), std::max(corner, 0.0) });
}

void Glow::paintRoundedRectOutline(
    QPainter& painter, const QRectF& rect, double corner, double lineWidth, const QColor& color, double radius)
{
    const QTransform& device = painter.deviceTransform();
    paintShape(painter, rect,
        { rect.size(), color.rgba(), radius, std::hypot(device.m11(), device.m12()), std::max(corner, 0.0),
            std::max(lineWidth, 0.0) });
}

void Glow::paintShape(QPainter& painter, const QRectF& frame, const Key& key)
{
    // The position is not part of the key, so a glow that only moves reuses its image.
    if (!(key == m_key) || m_image.isNull()) {
        m_key = key;
        m_image = render(key);
    }
    const double margin = marginOf(key);
    painter.drawImage(frame.adjusted(-margin, -margin, margin, margin), m_image);
}

void Glow::paintUnderMascot(QPainter& painter, const QRectF& ellipse, QColor color, double width)
{
    // Replaces whatever opacity the caller's colour had.
    color.setAlphaF(float(MascotLayout::glowOpacity));
    paint(painter, ellipse, color, MascotLayout::glowBlur * width);
}

QImage Glow::render(const Key& key)
{
    const double margin = marginOf(key);
    const QSizeF logical = key.size + QSizeF(2 * margin, 2 * margin);
    // A 20 by 20 shape with blur 4 at scale 2 gets a margin of 12 and an image 88 pixels wide. At
    // least one pixel is kept, since an empty size would make a null image.
    QImage image((logical * key.scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the blur touches the pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(key.scale, key.scale);
        if (key.line > 0) {
            painter.setPen(QPen(QColor::fromRgba(key.color), key.line));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(key.color));
        }
        const QRectF shape(QPointF(margin, margin), key.size);
        if (key.corner < 0)
            painter.drawEllipse(shape);
        else
            painter.drawRoundedRect(shape, key.corner, key.corner);
    }
    // The radius is in points, the blur works in pixels. Blurring rows and then columns equals a
    // square box blur, at far less work.
    for (const int boxRadius : boxRadii(key.radius * key.scale)) {
        boxBlur(image, boxRadius, true);
        boxBlur(image, boxRadius, false);
    }
    return image;
}

} // namespace velkin
