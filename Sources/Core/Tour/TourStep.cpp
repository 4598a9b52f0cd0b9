/*
 * Fixes the card order; the list must match the enum's order, because index() casts a step to the
 * position it has here.
 */
#include "Core/Tour/TourStep.h"

namespace velkin::TourSteps {

const QList<TourStep>& all()
{
    static const QList<TourStep> steps { TourStep::MicTest, TourStep::Talk, TourStep::Interview, TourStep::Draw,
        TourStep::Circle, TourStep::Type, TourStep::Finale };
    return steps;
}

std::optional<TourStep> fromIndex(int index)
{
    if (index < 0 || index >= all().size())
        return std::nullopt;
    return all().at(index);
}

} // namespace velkin::TourSteps
