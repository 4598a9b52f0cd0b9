#pragma once

#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace velkin {

// The dreamy cloud's eye: a white upside-down V as tall as its box when open
// (openness 1), a flat dash when shut (0).
struct SleepyEye {
    double openness = 1;
    double width = 8;

    // `width` × 0.45·`width`.
    QSizeF size() const;
    void paint(QPainter& painter, const QPointF& centre) const;
    // Two eyes side by side, `gap` apart, centred on `rowCentre`.
    void paintPair(QPainter& painter, const QPointF& rowCentre, double gap) const;
};

} // namespace velkin
