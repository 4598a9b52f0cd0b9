/*
 * Slides and paints a switch's knob. setOn() records the start and runs the motion, whose frames
 * call moved() to repaint and announce travel(), the one value behind both position and colour.
 */
#include "SettingsPages/SwitchKnob.h"

#include "Core/Settings/SettingsMotion.h"
#include "SharedUI/Colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velkin {

SwitchKnob::SwitchKnob(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&m_motion, &MotionStamp::frame, this, &SwitchKnob::moved);
}

void SwitchKnob::setClock(FrameClock* clock)
{
    if (clock == m_motion.clock())
        return;
    m_motion.setClock(clock);
    Q_EMIT clockChanged();
}

void SwitchKnob::setOn(bool on)
{
    if (m_set && on == m_on)
        return;
    // Read before m_on changes, since travel() aims at the end m_on names; a reversal midway then
    // starts from where the knob is.
    const double from = travel();
    const bool first = !m_set;
    m_on = on;
    m_set = true;
    Q_EMIT onChanged();
    // The first value is where the switch starts, not a change.
    if (first) {
        moved();
        return;
    }
    m_from = from;
    m_motion.start(SettingsMotion::switchSeconds);
}

void SwitchKnob::setOffColor(const QColor& color)
{
    if (color == m_offColor)
        return;
    m_offColor = color;
    update();
    Q_EMIT colorsChanged();
}

void SwitchKnob::setOnColor(const QColor& color)
{
    if (color == m_onColor)
        return;
    m_onColor = color;
    update();
    Q_EMIT colorsChanged();
}

double SwitchKnob::travel() const
{
    const double to = m_on ? 1 : 0;
    if (!m_motion.isMoving())
        return to;
    // From 0.5 towards on, a switchTravel() of 0.5 gives 0.75.
    return m_from + (to - m_from) * SettingsMotion::switchTravel(m_motion.elapsed());
}

void SwitchKnob::moved()
{
    update();
    Q_EMIT travelChanged();
}

void SwitchKnob::paint(QPainter* painter)
{
    const double across = travel();
    const double diameter = std::max(0.0, height() - 2 * inset);
    // A 40 x 24 item has a knob 19 across, its left edge running from 2.5 to 18.5. The max() keeps
    // a narrow item from sending it backwards.
    const double left = inset + across * std::max(0.0, width() - 2 * inset - diameter);
    QPainterPath knob;
    knob.addEllipse(QRectF(left, inset, diameter, diameter));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(knob, Colors::mixed(m_offColor, m_onColor, across));
}

} // namespace velkin
