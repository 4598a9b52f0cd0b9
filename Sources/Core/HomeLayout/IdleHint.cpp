#include "Core/HomeLayout/IdleHint.h"

#include <QLineF>

namespace velkin {

bool IdleHint::update(const QPointF& cursor, bool isOverHome, bool isSuppressed, const QDateTime& now)
{
    if (m_isFinished)
        return false;
    const bool rests = m_anchor && QLineF(*m_anchor, cursor).length() <= moveTolerance;
    if (!rests) {
        // The first sample only sets the anchor; a real move arms the hint again.
        if (m_anchor)
            m_isArmed = true;
        m_anchor = cursor;
        m_restingSince = now;
    }
    if (!m_isArmed || !isOverHome || isSuppressed)
        return false;
    if (std::chrono::milliseconds(m_restingSince.msecsTo(now)) < restSeconds)
        return false;
    m_isArmed = false;
    return true;
}

} // namespace velkin
