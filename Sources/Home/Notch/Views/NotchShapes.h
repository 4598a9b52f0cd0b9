#pragma once

#include "Home/Kit/OutlineItem.h"

namespace velkin {

// The notch's own outline over the item: square at the top, its bottom
// corners rounded by `cornerRadius`.
class NotchSilhouette : public OutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY outlineChanged)

public:
    explicit NotchSilhouette(QQuickItem* parent = nullptr);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { change(m_cornerRadius, radius); }

protected:
    ShapePath outline(const QRectF& rect) const override;

private:
    double m_cornerRadius = 0;
};

// The status pill's and the text box's outline over the item: a body
// `ear` narrower on each side, flaring into the full width at the top.
class EaredSilhouette : public OutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ear READ ear WRITE setEar NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)

public:
    explicit EaredSilhouette(QQuickItem* parent = nullptr);

    double ear() const { return m_ear; }
    void setEar(double ear) { change(m_ear, ear); }
    double bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(double radius) { change(m_bottomRadius, radius); }

protected:
    ShapePath outline(const QRectF& rect) const override;

private:
    double m_ear = 0;
    double m_bottomRadius = 0;
};

} // namespace velkin
