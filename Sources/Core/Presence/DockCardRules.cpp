/*
 * Computes what the dock's cards show: bar heights, numbered lines and the file pile's geometry.
 */
#include "Core/Presence/DockCardRules.h"

#include <algorithm>
#include <cmath>

namespace velkin::DockCardRules {

std::array<double, waveBarCount> waveBarHeights(double level)
{
    static constexpr std::array<double, waveBarCount> weights { 0.6, 0.9, 1.0, 0.8, 0.5 };
    // std::clamp would pass NaN through, so it is treated as silence.
    const double shown = std::isnan(level) ? 0 : std::clamp(level, 0.0, 1.0);
    std::array<double, waveBarCount> heights {};
    // Level 0 leaves every bar at 4; level 1 raises the middle one to 18.
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = weights[i] * shown * 14 + 4;
    return heights;
}

QStringList numberedQuestions(const QStringList& questions)
{
    QStringList lines;
    for (qsizetype i = 0; i < questions.size(); ++i)
        lines.append(QStringLiteral("%1. %2").arg(i + 1).arg(questions[i]));
    return lines;
}

// Shares fileCardStep with pileWidth(), so cards and width agree.
QList<FilePileFan::Card> pile(int count)
{
    return FilePileFan::cards(count, fileCardStep, 6);
}

double pileWidth(int count)
{
    return FilePileFan::width(count, fileCardStep, fileCardSize.width());
}

} // namespace velkin::DockCardRules
