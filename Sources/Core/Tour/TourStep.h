#pragma once

#include <QList>

#include <optional>

namespace velkin {

// The welcome tour's cards, in the order they are shown and compared.
enum class TourStep {
    MicTest,
    Talk,
    Interview,
    Draw,
    Circle,
    Type,
    Finale,
};

namespace TourSteps {

const QList<TourStep>& all();
// None outside 0 to 6.
std::optional<TourStep> fromIndex(int index);
inline int index(TourStep step) { return int(step); }

} // namespace TourSteps

} // namespace velkin
