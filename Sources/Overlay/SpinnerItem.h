#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The thinking glyph: an open ring fading into its tail, one turn every
// 0.8 s, glowing in its colour.
class SpinnerItem : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QDateTime time READ time WRITE setTime NOTIFY timeChanged)

public:
    explicit SpinnerItem(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    const QDateTime& time() const { return m_time; }
    void setTime(const QDateTime& time);

    void paint(QPainter* painter) override;
    // The turning arc without its glow.
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void colorChanged();
    void timeChanged();

private:
    double turned() const;
    QPainterPath arc() const;

    QColor m_color = Qt::black;
    QDateTime m_time;
};

} // namespace velkin
