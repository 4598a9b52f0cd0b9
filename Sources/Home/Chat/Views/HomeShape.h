#pragma once

#include "Home/Kit/OutlineItem.h"

namespace velkin {

// What hangs from the notch on a neck, over the item: the home body, a
// notice, the morning greeting.
class HomeShape : public OutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double neckWidth READ neckWidth WRITE setNeckWidth NOTIFY outlineChanged)
    Q_PROPERTY(double neckHeight READ neckHeight WRITE setNeckHeight NOTIFY outlineChanged)

public:
    explicit HomeShape(QQuickItem* parent = nullptr);

    double neckWidth() const { return m_neckWidth; }
    void setNeckWidth(double width) { change(m_neckWidth, width); }
    double neckHeight() const { return m_neckHeight; }
    void setNeckHeight(double height) { change(m_neckHeight, height); }

protected:
    ShapePath outline(const QRectF& rect) const override;

private:
    double m_neckWidth = 0;
    double m_neckHeight = 0;
};

} // namespace velkin
