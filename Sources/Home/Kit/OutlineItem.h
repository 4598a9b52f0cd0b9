#pragma once

#include "Core/Motion/ShapePath.h"
#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QSizeF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A shape of the core's outline rules drawn over the whole item: filled
// with `color` and, when `strokeWidth` is above 0, stroked along its path in
// `strokeColor` (butt caps, mitred joins). A `maskSize` that is not empty
// shows only the part inside a rectangle of that size hanging from the
// item's top centre, its corners rounded by `maskRadius`: how a card grows
// out of the notch. It draws, and so takes the pointer, only inside the
// shape: a window is cut to it, not to the item's whole rectangle (the clear
// bands beside home's neck).
class OutlineItem : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY strokeChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeChanged)
    Q_PROPERTY(QSizeF maskSize READ maskSize WRITE setMaskSize NOTIFY maskChanged)
    Q_PROPERTY(double maskRadius READ maskRadius WRITE setMaskRadius NOTIFY maskChanged)

public:
    explicit OutlineItem(QQuickItem* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    const QColor& strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor& color);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    const QSizeF& maskSize() const { return m_maskSize; }
    void setMaskSize(const QSizeF& size);
    double maskRadius() const { return m_maskRadius; }
    void setMaskRadius(double radius);

    void paint(QPainter* painter) override;
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void colorChanged();
    void strokeChanged();
    void maskChanged();
    // A parameter of the outline changed.
    void outlineChanged();

protected:
    virtual ShapePath outline(const QRectF& rect) const = 0;

    // For a parameter of the outline: stores it, redraws, notifies.
    void change(double& field, double value);

private:
    // The shape as it shows: the outline, cut to the mask when there is one.
    QPainterPath shown() const;
    QPen stroke() const;

    QColor m_color = Qt::black;
    QColor m_strokeColor = Qt::transparent;
    double m_strokeWidth = 0;
    QSizeF m_maskSize;
    double m_maskRadius = 0;
};

} // namespace velkin
