#pragma once

#include "SharedUI/SolidShape.h"

#include <QColor>
#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The listening glyph: five glowing bars that rise with the microphone
// level and wobble gently with the time.
class WaveformItem : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QDateTime time READ time WRITE setTime NOTIFY timeChanged)

public:
    explicit WaveformItem(QQuickItem* parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    const QDateTime& time() const { return m_time; }
    void setTime(const QDateTime& time);

    void paint(QPainter* painter) override;
    // The bars without their glow.
    QList<QPainterPath> solidAreas() const override { return { bars() }; }

Q_SIGNALS:
    void levelChanged();
    void colorChanged();
    void timeChanged();

private:
    QPainterPath bars() const;

    double m_level = 0;
    QColor m_color = Qt::black;
    QDateTime m_time;
};

} // namespace velkin
