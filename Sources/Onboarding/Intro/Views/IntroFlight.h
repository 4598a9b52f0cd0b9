#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One flight of the companion from the card into the notch, in the flight
// window's own points (top-left origin).
class IntroFlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The intro window makes a flight when the companion leaves the card.")

public:
    IntroFlight(QPointF from, QPointF to, QColor color, QDateTime startedAt, QObject* parent = nullptr);

    QPointF from() const { return m_from; }
    QPointF to() const { return m_to; }
    QColor color() const { return m_color; }
    const QDateTime& startedAt() const { return m_startedAt; }

private:
    QPointF m_from;
    QPointF m_to;
    QColor m_color;
    QDateTime m_startedAt;
};

// The flying companion at the frame's time: the glyph with its glow, and the
// streak that trails it at the start. It rests at the end once arrived.
class FlightDrawing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::IntroFlight* flight MEMBER m_flight WRITE setFlight NOTIFY changed)
    Q_PROPERTY(QDateTime now MEMBER m_now WRITE setNow NOTIFY changed)

public:
    explicit FlightDrawing(QQuickItem* parent = nullptr);

    void setFlight(IntroFlight* flight);
    void setNow(const QDateTime& now);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    IntroFlight* m_flight = nullptr;
    QDateTime m_now;
};

} // namespace velkin
