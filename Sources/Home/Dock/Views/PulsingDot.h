#pragma once

#include <QColor>
#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The live status line's dot: a circle filling the item in `color`, its
// opacity pulsing with `now` by the run view's rule.
class PulsingDot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)

public:
    explicit PulsingDot(QQuickItem* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();
    void nowChanged();

private:
    QColor m_color = Qt::gray;
    QDateTime m_now;
};

} // namespace velkin
