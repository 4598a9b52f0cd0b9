/*
 * Draws the companion's flight between two points. IntroFlight holds the ends, the colour and the
 * start time, while FlightDrawing combines them with the time given to setNow(). It runs no clock
 * of its own, so the picture advances only as new times are set. Each real change emits `changed`,
 * which schedules a repaint.
 */
#include "Onboarding/Intro/Views/IntroFlight.h"

#include "Core/Intro/IntroFlightPath.h"
#include "Onboarding/Intro/Views/IntroArtwork.h"

#include <QPainter>
#include <QRadialGradient>

#include <utility>

namespace velkin {

namespace {

constexpr double glowRadius = 40;
constexpr double streakOpacity = 0.35;

} // namespace

IntroFlight::IntroFlight(QPointF from, QPointF to, QColor color, QDateTime startedAt, QObject* parent)
    : QObject(parent), m_from(from), m_to(to), m_color(std::move(color)), m_startedAt(std::move(startedAt))
{
}

FlightDrawing::FlightDrawing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &FlightDrawing::changed, this, [this] { update(); });
}

void FlightDrawing::setFlight(IntroFlight* flight)
{
    if (flight == m_flight)
        return;
    m_flight = flight;
    Q_EMIT changed();
}

void FlightDrawing::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT changed();
}

void FlightDrawing::paint(QPainter* painter)
{
    if (!m_flight || !m_now.isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Elapsed seconds, so 1500 ms gives 1.5.
    const double time = double(m_flight->startedAt().msecsTo(m_now)) / 1000;
    const IntroFlightFrame frame = IntroFlightPath::frame(time, m_flight->from(), m_flight->to());
    QColor color = m_flight->color();
    if (frame.streakLength > 0) {
        QColor streak = color;
        streak.setAlphaF(float(streakOpacity));
        const double width = 0.6 * frame.width;
        painter->setPen(Qt::NoPen);
        painter->setBrush(streak);
        // The streak hangs down from the companion's centre and is painted first, so that the glow
        // and the triangle cover its top. A frame width of 34 makes it 20.4 wide.
        painter->drawRoundedRect(QRectF(frame.position.x() - width / 2, frame.position.y(), width, frame.streakLength),
            width / 2, width / 2);
    }
    QRadialGradient glow(frame.position, glowRadius);
    QColor inner = color;
    inner.setAlphaF(0.4f);
    QColor outer = color;
    outer.setAlphaF(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(frame.position, glowRadius, glowRadius);
    // Moving the origin comes after the streak and glow, which use item coordinates. The
    // triangle's rectangle is centred on the new origin, so it turns about its own centre.
    painter->translate(frame.position);
    painter->rotate(frame.rotationDegrees);
    const double height = frame.width * 38 / 34;
    paintPlayTriangle(*painter, QRectF(-frame.width / 2, -height / 2, frame.width, height), color);
}

} // namespace velkin
