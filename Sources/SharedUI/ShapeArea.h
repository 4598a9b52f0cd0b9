#pragma once

#include <QQuickItem>
#include <QRegion>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// Marks where a view draws solid: a rounded rectangle over the item's
// bounds (a circle or a capsule when the radius is half its side). It draws
// nothing itself; a window that must be cut to what it shows (no
// compositing manager runs) is shaped to the areas of its shown views.
class ShapeArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit ShapeArea(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);

    // The areas under `root` that show (neither they nor an item above them
    // hidden or fully faded), as the scene places and scales them, in the
    // window's own points and kept inside `window`.
    static QRegion region(const QQuickItem& root, const QRect& window);

    // This area as the scene places it, in the window's points; worked out
    // again only once it moved, grew or changed its radius, since a window
    // reads its areas after every frame and most frames move none.
    const QRegion& placedRegion() const;

Q_SIGNALS:
    void radiusChanged();

private:
    double m_radius = 0;
    mutable QRectF m_placed;
    mutable double m_placedRadius = 0;
    mutable QRegion m_region;
};

} // namespace velkin
