#include "Core/Intro/IntroCueSchedule.h"

#include "Core/Intro/IntroVideoConfig.h"

namespace velkin {

IntroCueSchedule::IntroCueSchedule(QList<IntroCue> cues) : m_cues(IntroVideoConfig::sorted(std::move(cues))) { }

QList<IntroCue> IntroCueSchedule::due(double time, std::optional<double> duration)
{
    // Also true for a time that is not a number.
    if (!(time > m_reached))
        return {};
    const double previous = m_reached;
    m_reached = time;
    QList<IntroCue> result;
    for (const IntroCue& cue : m_cues) {
        if (cue.at > previous && cue.at <= time && (!duration || cue.at < *duration))
            result.append(cue);
    }
    return result;
}

} // namespace velkin
