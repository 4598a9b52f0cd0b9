#pragma once

#include "Core/Intro/IntroCue.h"

#include <QList>

#include <limits>
#include <optional>

namespace velkin {

// Hands out the cues of one playback of the intro video as its time passes
// them: each cue at most once, in order; a jump back (a seek or a loop) hands
// out nothing until the time again passes the furthest point reached.
class IntroCueSchedule {
public:
    explicit IntroCueSchedule(QList<IntroCue> cues);

    const QList<IntroCue>& cues() const { return m_cues; }
    // The furthest playback time handed in so far.
    double reached() const { return m_reached; }

    // The cues newly reached up to `time`, in order. A cue at or after the
    // known `duration` is never handed out.
    QList<IntroCue> due(double time, std::optional<double> duration);

private:
    QList<IntroCue> m_cues;
    double m_reached = -std::numeric_limits<double>::infinity();
};

} // namespace velkin
