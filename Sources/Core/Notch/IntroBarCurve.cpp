#include "Core/Notch/IntroBarCurve.h"

#include <algorithm>

namespace velkin::IntroBarCurve {

QSizeF buddySize(double elapsed)
{
    if (!(elapsed >= appearDelay))
        return {};
    const double width
        = std::min((elapsed - appearDelay) / growSeconds * (settledWidth - firstWidth) + firstWidth, settledWidth);
    return { width, width * heightPerWidth };
}

} // namespace velkin::IntroBarCurve
