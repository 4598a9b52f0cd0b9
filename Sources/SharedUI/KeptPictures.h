#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <functional>

namespace velkin {

// The pixels of a drawing that comes back to a few states (a breathing head
// at each of its few sizes), kept per state and copied where the drawing
// would paint them again. Each is drawn at the painter's resolution and at
// its fraction of a device pixel, so that the copy lands the very pixels a
// fresh paint would; a painter that turns or shears paints afresh. An owner
// keeps one per drawing and clears it when the drawing's look changes.
class KeptPictures {
public:
    // Draws what `paint` draws (inside `bounds`, in the painter's
    // coordinates) for `state`, the numbers the drawing is made from: from
    // the kept pixels of `state` where the painter maps the same way as when
    // they were kept.
    void draw(QPainter& painter, const QRectF& bounds, const QList<double>& state,
        const std::function<void(QPainter&)>& paint);
    void clear();

private:
    QTransform m_transform;
    QRectF m_bounds;
    QHash<QList<double>, QImage> m_images;
};

} // namespace velkin
