/*
 * Holds what the intro video's bubble draws and sends `changed` only when a write differs from the
 * stored value.
 */
#include "Onboarding/Tour/IntroVideoModel.h"

#include <cmath>

namespace velkin {

IntroVideoModel::IntroVideoModel(QObject* parent) : QObject(parent) { }

void IntroVideoModel::setTime(double time)
{
    if (time == m_time)
        return;
    m_time = time;
    Q_EMIT changed();
}

void IntroVideoModel::setDuration(std::optional<double> duration)
{
    // Zero, negative, infinite and NaN lengths become absent before the comparison, so one after
    // another notifies nobody.
    if (duration && !(std::isfinite(*duration) && *duration > 0))
        duration.reset();
    if (duration == m_duration)
        return;
    m_duration = duration;
    Q_EMIT changed();
}

void IntroVideoModel::setCaption(const std::optional<IntroCornerCaption>& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Q_EMIT changed();
}

} // namespace velkin
