#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace velkin {

// A soft glow or shadow: a filled ellipse or rounded rectangle, or the
// outline of one, under a Gaussian blur. QPainter cannot blur,
// so the glow is drawn into an image once and reused until its size, colour,
// blur or resolution change; an owner keeps one Glow per glow it draws.
class Glow {
public:
    // `radius` is the blur's standard deviation in points.
    void paint(QPainter& painter, const QRectF& ellipse, const QColor& color, double radius);
    // The same of a rectangle with corners rounded by `corner`.
    void paintRoundedRect(QPainter& painter, const QRectF& rect, double corner, const QColor& color, double radius);
    // The same of that rectangle's outline, a line `lineWidth` wide along its edge.
    void paintRoundedRectOutline(
        QPainter& painter, const QRectF& rect, double corner, double lineWidth, const QColor& color, double radius);
    // A mascot's glow in its colour, under the mascot of `width`.
    void paintUnderMascot(QPainter& painter, const QRectF& ellipse, QColor color, double width);

private:
    struct Key {
        QSizeF size;
        QRgb color = 0;
        double radius = 0;
        double scale = 0;
        // The rectangle's corner radius; below 0 for an ellipse.
        double corner = -1;
        // The width of the outline blurred; 0 for the filled shape.
        double line = 0;

        bool operator==(const Key&) const = default;
    };

    void paintShape(QPainter& painter, const QRectF& frame, const Key& key);

    // How far the blurred picture reaches beyond the shape's frame.
    static double marginOf(const Key& key);
    static QImage render(const Key& key);

    Key m_key;
    QImage m_image;
};

} // namespace velkin
