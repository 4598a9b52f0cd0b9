#include "Core/Wozzles/FilePileFan.h"

#include <algorithm>

namespace velkin::FilePileFan {

QList<Card> cards(int count, double step, double tilt)
{
    const double tilts[limit] { -tilt, 0, tilt };
    const int shown = std::clamp(count, 0, limit);
    QList<Card> cards;
    for (int i = 0; i < shown; ++i)
        cards.append({ i * step, tilts[limit - shown + i] });
    return cards;
}

double width(int count, double step, double cardWidth)
{
    const int shown = std::clamp(count, 0, limit);
    return shown == 0 ? 0 : (shown - 1) * step + cardWidth;
}

} // namespace velkin::FilePileFan
