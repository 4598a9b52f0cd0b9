#include "Core/Motion/EasedValue.h"

#include "Core/Motion/Keyframes.h"

#include <cmath>

namespace velkin {

EasedValue::EasedValue(double value)
    : m_from(value)
    , m_to(value)
{
}

void EasedValue::aim(double target, const QDateTime& at, double seconds)
{
    if (target == m_to)
        return;
    m_from = value(at);
    m_to = target;
    m_since = at;
    m_seconds = seconds > 0 && at.isValid() ? seconds : 0;
}

void EasedValue::land(double value)
{
    *this = EasedValue(value);
}

double EasedValue::value(const QDateTime& now) const
{
    if (!(m_seconds > 0) || !now.isValid())
        return m_to;
    const double elapsed = double(m_since.msecsTo(now)) / 1000;
    if (elapsed >= m_seconds)
        return m_to;
    if (elapsed <= 0)
        return m_from;
    return m_from + (m_to - m_from) * Eases::apply(Ease::EaseOut, elapsed / m_seconds);
}

QDateTime EasedValue::end() const
{
    return m_since.isValid() ? m_since.addMSecs(std::llround(m_seconds * 1000)) : QDateTime();
}

} // namespace velkin
