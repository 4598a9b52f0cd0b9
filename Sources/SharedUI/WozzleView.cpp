/*
 * Holds the state that moving agent views share and decides when they draw again. Look, closed
 * eyes and motion are each compared with the stored value first, so writing the same value again
 * neither redraws nor notifies. Motion settings pass through changeMotion(), which also renews the
 * request for frames. Time enters through setNow(), from the clock or from a caller, and pose()
 * turns it into the pose that derived views draw.
 */
#include "SharedUI/WozzleView.h"

#include "Core/Support/ReferenceDate.h"

#include <QPainter>

namespace velkin {

WozzleView::WozzleView(QQuickItem* parent)
    : OverhangingItem(parent)
    , m_look(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal)
{
    // Without a clock, `now` belongs to whoever sets it, so the demand's own time is not copied
    // over it.
    connect(&m_frames, &FrameDemand::nowChanged, this, [this] {
        if (m_frames.clock())
            setNow(m_frames.now());
    });
}

void WozzleView::setClock(FrameClock* clock)
{
    if (clock == m_frames.clock())
        return;
    // No change of motion may have come before the clock, so the demand gets its interval and
    // running state here first.
    askForFrames();
    m_frames.setClock(clock);
    Q_EMIT clockChanged();
}

void WozzleView::askForFrames()
{
    const double interval = frameInterval();
    // An interval of 0 means a still view: the demand keeps its last interval and is only stopped.
    if (interval > 0)
        m_frames.setInterval(interval);
    m_frames.setRunning(interval > 0);
}

void WozzleView::setLook(const WozzleLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    redraw();
    Q_EMIT lookChanged();
}

void WozzleView::setHair(int hair)
{
    // The copy differs in one field, so setLook() can tell by comparison whether anything changed.
    setLook(m_look.with({ .hair = hair }));
}

void WozzleView::setHairStyle(MascotEnums::HairStyle style)
{
    setLook(m_look.with({ .style = WozzleHairStyle(style) }));
}

void WozzleView::setBackground(int background)
{
    setLook(m_look.with({ .background = background }));
}

void WozzleView::setCharacter(MascotEnums::Character character)
{
    setLook(m_look.with({ .character = WozzleCharacter(character) }));
}

void WozzleView::setEyesClosed(bool closed)
{
    if (closed == m_eyesClosed)
        return;
    m_eyesClosed = closed;
    redraw();
    Q_EMIT eyesClosedChanged();
}

void WozzleView::setMood(MascotEnums::Mood mood)
{
    changeMotion([&](WozzleViewMotion& motion) { motion.mood = WozzleMood(mood); });
}

void WozzleView::setReduceMotion(bool reduce)
{
    changeMotion([&](WozzleViewMotion& motion) { motion.reduceMotion = reduce; });
}

void WozzleView::setSystemReduceMotion(bool reduce)
{
    changeMotion([&](WozzleViewMotion& motion) { motion.systemReduceMotion = reduce; });
}

void WozzleView::setHeld(bool held)
{
    changeMotion([&](WozzleViewMotion& motion) { motion.isHeld = held; });
}

void WozzleView::setPixels(double pixels)
{
    changeMotion([&](WozzleViewMotion& motion) { motion.pixels = pixels; });
}

WozzlePose WozzleView::pose() const
{
    // Until a first time arrives, the pose is that of second 0.
    return m_motion.pose(m_now.isValid() ? ReferenceDate::seconds(m_now) : 0);
}

void WozzleView::setNow(const QDateTime& now)
{
    // In UTC, like a presenter's time: read every frame.
    const QDateTime utc = now.toUTC();
    if (utc == m_now)
        return;
    // Stored before repose(), because drawing reads the time through pose().
    m_now = utc;
    // A still view draws the same picture at every time.
    if (!m_motion.isStill())
        repose();
    Q_EMIT nowChanged();
}

void WozzleView::repose()
{
    redraw();
}

void WozzleView::turn(QPainter& painter, const QPointF& pivot, const WozzlePose& pose)
{
    // The painter applies these to a point from last to first. With the pivot at (50, 80), no tilt
    // and a scale of 2, the point (60, 80) becomes (10, 0), then (20, 0), then (70, 80); the pivot
    // itself stays put. The painter remains turned afterwards.
    painter.translate(pivot);
    painter.rotate(pose.tilt);
    painter.scale(pose.scale, pose.scale);
    painter.translate(-pivot);
}

void WozzleView::changeMotion(const std::function<void(WozzleViewMotion&)>& change)
{
    // The change is made on a copy so that it can be compared with the motion in force.
    WozzleViewMotion motion = m_motion;
    change(motion);
    if (motion == m_motion)
        return;
    // askForFrames() reads the interval from m_motion, so the new motion is stored first;
    // listeners are told last, when everything agrees.
    m_motion = motion;
    askForFrames();
    repose();
    Q_EMIT motionChanged();
}

} // namespace velkin
