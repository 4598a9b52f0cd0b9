#include "Home/Chat/ChatScroller.h"

#include "Core/HomeLayout/ChatKeyScroll.h"
#include "Core/HomeLayout/HomeTiming.h"

#include <limits>

namespace velkin {

ChatScroller::ChatScroller(QObject* parent)
    : QObject(parent)
{
}

void ChatScroller::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    if (m_isGliding && !m_starting)
        draw();
}

void ChatScroller::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
}

void ChatScroller::glide(double from, double to, Reason reason)
{
    const double seconds = m_reduceMotion ? 0
        : reason == Reason::Follow        ? HomeTiming::followScroll
                                          : HomeTiming::scrollTo;
    // Asking for frames first reads the clock afresh, so that the glide
    // starts now rather than at the last frame drawn; that frame draws
    // nothing of the glide before.
    m_starting = true;
    if (seconds > 0)
        setGliding(true);
    m_starting = false;
    // The list stands at `from`, whatever the last glide left in `y`.
    m_motion.land(from);
    m_y = from;
    m_motion.aim(to, m_now, seconds);
    draw();
}

void ChatScroller::stop()
{
    setGliding(false);
}

void ChatScroller::setGliding(bool gliding)
{
    if (m_isGliding == gliding)
        return;
    m_isGliding = gliding;
    Q_EMIT isGlidingChanged();
}

void ChatScroller::draw()
{
    const double y = m_motion.value(m_now);
    if (y != m_y) {
        m_y = y;
        Q_EMIT yChanged();
    }
    // The last frame is drawn before the list hears that the glide is over.
    if (m_isGliding && !(m_now < m_motion.end())) {
        setGliding(false);
        Q_EMIT landed();
    }
}

double ChatScroller::keyTarget(int key, int modifiers, double at, double top, double bottom, double pageHeight)
{
    return ChatKeyScroll::target(key, modifiers & Qt::ControlModifier, at, top, bottom, pageHeight)
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace velkin
