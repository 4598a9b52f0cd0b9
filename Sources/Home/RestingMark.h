#pragma once

#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The notch at rest: a thin outlined capsule just under the top of the notch
// rectangle (`notchRect` in the item; a rectangle without width means the
// whole item), over an all but clear fill of the rectangle.
class RestingMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF notchRect READ notchRect WRITE setNotchRect NOTIFY notchRectChanged)

public:
    explicit RestingMark(QQuickItem* parent = nullptr);

    const QRectF& notchRect() const { return m_notchRect; }
    void setNotchRect(const QRectF& rect);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void notchRectChanged();

private:
    QRectF m_notchRect;
};

} // namespace velkin
