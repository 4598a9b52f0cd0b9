/*
 * Turns one wheel event into one scroll step with its distance and gesture marks. The reader
 * remembers the time of the last precise event without a phase, so one reader must see a stream's
 * events in order.
 */
#include "Home/Notch/ScrollGestureReader.h"

#include <QPointingDevice>
#include <QWheelEvent>

namespace velkin {

namespace {

// A wheel notch is 120 eighths of a degree; touchpads without pixel deltas
// report 8 of them per point.
constexpr double eighthsPerPoint = 8;

} // namespace

NotchScroll ScrollGestureReader::read(const QWheelEvent& event)
{
    const QPoint pixels = event.pixelDelta();
    const QPointingDevice* device = event.pointingDevice();
    const bool isTouchpad = device && device->type() == QInputDevice::DeviceType::TouchPad;
    NotchScroll scroll;
    scroll.isPrecise = !pixels.isNull() || isTouchpad;
    // Pixel deltas win when present. Otherwise a wheel notch of 120 becomes 120 / 8 = 15 points.
    const QPointF delta = !pixels.isNull() ? QPointF(pixels) : QPointF(event.angleDelta()) / eighthsPerPoint;
    scroll.dx = delta.x();
    scroll.dy = delta.y();
    scroll.isMomentum = event.phase() == Qt::ScrollMomentum;
    scroll.began = event.phase() == Qt::ScrollBegin;
    scroll.ended = event.phase() == Qt::ScrollEnd;
    if (scroll.isPrecise && event.phase() == Qt::NoScrollPhase) {
        const quint64 at = event.timestamp();
        // After an event at 1000 ms, one at 1200 continues the gesture and one at 1401 begins
        // another, since the pause is measured from the latest event.
        scroll.began = !m_lastUnphased || at - *m_lastUnphased > quint64(gesturePause.count());
        m_lastUnphased = at;
    }
    return scroll;
}

} // namespace velkin
