/*
 * Hands QML the overlay's layout limits and the label spring, which is computed once at program
 * start from a response time and a damping fraction.
 */
#include "Overlay/OverlayStyle.h"

#include "Core/Overlay/BuddyLayout.h"

#include <numbers>

namespace velkin {

namespace {

// SpringAnimation's fixed step, in seconds.
constexpr double springStep = 0.016;

const OverlayStyle::Spring labelSpringValues = OverlayStyle::spring(0.4, 0.6);

} // namespace

OverlayStyle::Spring OverlayStyle::spring(double response, double dampingFraction)
{
    // A shorter response gives a stiffer spring; the response must not be zero, as it is the
    // divisor. For the label, 0.4 s gives about 15.71 rad/s, hence a stiffness near 3.95 and a
    // damping near 0.30.
    const double angularFrequency = 2 * std::numbers::pi / response;
    return { .spring = angularFrequency * angularFrequency * springStep,
             .damping = 2 * dampingFraction * angularFrequency * springStep };
}

double OverlayStyle::labelSpring() const
{
    return labelSpringValues.spring;
}

double OverlayStyle::labelDamping() const
{
    return labelSpringValues.damping;
}

double OverlayStyle::labelMaxWidth() const
{
    return BuddyLayout::labelMaxWidth;
}

double OverlayStyle::bubbleMaxWidth() const
{
    return BuddyLayout::bubbleMaxWidth;
}

int OverlayStyle::bubbleMaxLines() const
{
    return BuddyLayout::bubbleMaxLines;
}

} // namespace velkin
