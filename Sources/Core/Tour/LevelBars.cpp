#include "Core/Tour/LevelBars.h"

#include <algorithm>
#include <cmath>

namespace velkin::LevelBars {

QList<double> heights(double level)
{
    const double x = std::isnan(level) ? 0 : std::clamp(level, 0.0, 1.0);
    const double spread = 7 * x + 1;
    const double middle = (count - 1) / 2.0;
    QList<double> bars;
    bars.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double share = std::max(0.0, 1 - (std::abs(i - middle) - 0.5) / spread);
        bars.append(restHeight + (peakHeight - restHeight) * x * share);
    }
    return bars;
}

bool isLit(double height)
{
    return height > restHeight + 2;
}

} // namespace velkin::LevelBars
