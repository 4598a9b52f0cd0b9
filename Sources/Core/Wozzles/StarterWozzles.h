#pragma once

#include "Core/Wozzles/WozzleIdentity.h"
#include "Core/Wozzles/WozzleRoutineSuggestion.h"

#include <QList>
#include <QString>
#include <QStringView>

// The ready-made agents offered during the welcome tour when the server does
// not supply a usable set, and the sentence that introduces each.
namespace velkin::StarterWozzles {

// The closing intro line of a starter that proposes no routine.
inline constexpr QStringView readyLine = u"Message me below whenever you're ready.";

// Daily at 08:00; proposed by the first starter.
const WozzleRoutineSuggestion& dailyRadarRoutine();
// Daily Radar, Skill Scout and Idea Lab, in that order.
const QList<WozzleIdentity>& fallback();

// "meet daily radar. it scans …." for the first starter, "and …" for the
// others: the name and the job lower-cased at the start, closing marks of
// the job replaced by one full stop.
QString line(const WozzleIdentity& identity, int index);

} // namespace velkin::StarterWozzles
