#include "Core/Suggestions/SwipeStepper.h"

#include <cmath>

namespace velkin {

std::optional<int> SwipeStepper::feed(double deltaX, bool isStart, bool isEnd)
{
    if (isStart)
        *this = {};
    std::optional<int> step;
    if (!hasStepped) {
        travelled += deltaX;
        if (std::abs(travelled) >= threshold) {
            hasStepped = true;
            step = travelled < 0 ? +1 : -1;
        }
    }
    if (isEnd)
        *this = {};
    return step;
}

} // namespace velkin
