#pragma once

#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace velkin {

// A drawing whose glows, outlines and letters may reach outside the frame
// that callers lay it out by. The item is that frame; a painted child that
// covers the frame grown by `overhang()` draws the picture, so that nothing
// is cut at the frame's edge.
class OverhangingItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit OverhangingItem(QQuickItem* parent = nullptr);

protected:
    // Points the picture may reach out of the frame on each side.
    virtual QMarginsF overhang() const = 0;
    // Paints with the origin at the frame's top-left, in points.
    virtual void paintPicture(QPainter& painter) = 0;

    // Schedules a new picture; call it whenever an input changes.
    void redraw();
    // Keeps the implicit height at `ratio` times the width, for drawings
    // whose frame follows their width.
    void setHeightPerWidth(double ratio);

    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    class Canvas;

    Canvas* m_canvas;
    double m_heightPerWidth = 0;
};

} // namespace velkin
