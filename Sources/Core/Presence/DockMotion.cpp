/*
 * Looks up how long each dock change runs and blends the card's scale linearly from its start
 * scale to full size.
 */
#include "Core/Presence/DockMotion.h"

namespace velkin::DockMotion {

double seconds(Change change, bool reduceMotion)
{
    if (reduceMotion)
        return 0;
    switch (change) {
    case Change::Arrival:
        return 0.15;
    case Change::Faces:
        return 0.3;
    case Change::Collapse:
    case Change::Card:
        return 0.25;
    case Change::Wave:
        return 0.08;
    }
    return 0;
}

double cardScale(double shown)
{
    // Half shown gives 0.96 + 0.04 x 0.5 = 0.98.
    return cardStartScale + (1 - cardStartScale) * shown;
}

} // namespace velkin::DockMotion
